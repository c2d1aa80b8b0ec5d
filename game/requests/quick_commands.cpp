/*
 * Saves to and loads from the single quick save file on request. Saving writes the file at once,
 * while loading only hands an open stream to the player and ends the run, so that the load happens
 * afterwards.
 */
#include <cstring>

#include "foundation/cdb_data.h"
#include "foundation/ig_stream_mng.h"
#include "ui/dialogs/show_message_box.h"
#include "game/requests/game_requests.h"
#include "game/requests/quick_save_file.h"
#include "game/requests/request_texts.h"
#include "game/requests/request_question.h"

namespace {

constexpr int32_t kNoticeMs = 4000;
constexpr int32_t kNoticeKey = 300;

}  // namespace

GLIB_SC_SEQ_RESULT QuickSaveCommand(const char*, const char* param, IGScPlayer* player) {
    // A null parameter, or any other than "need_conf", saves without asking.
    if (param && std::strcmp(param, "need_conf") == 0 && !AskRequestQuestion(request_text::kQuickSaveQuestion))
        return GLIB_SC_SEQ_CONTINUE;
    // The history copy and the mark depend on this result, so a failed write leaves both
    // untouched.
    const bool saved = GSucceeded(player->SaveToFile(kQuickSavePath, nullptr));
    if (saved) {
        (void)player->SaveRotating("history");  // logged
        (void)player->GetGlobalCDB()->GetLongData(kQuickSavedMark)->SetValue(1);  // infallible
    }
    (void)player->ClearPendingRequest();  // infallible
    // Success and failure share one notice call and differ only in the text.
    const char* notice = saved ? request_text::kQuickSaved : request_text::kQuickSaveFailed;
    ShowMessageBox(notice, 0, kNoticeMs, kNoticeKey, player);
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT QuickLoadCommand(const char*, const char*, IGScPlayer* player) {
    GLIB_SC_SEQ_RESULT result = GLIB_SC_SEQ_CONTINUE;
    // No quick save: nothing is asked and nothing is pending.
    if (ref_ptr<IGStream> stream = OpenStream(kQuickSavePath)) {
        // On No the stream is released unused and the run goes on.
        if (AskRequestQuestion(request_text::kQuickLoadQuestion)) {
            (void)player->SetPendingLoad(stream.Get());  // infallible
            result = GLIB_SC_SEQ_EXIT;
        }
    }
    (void)player->ClearPendingRequest();  // infallible
    return result;
}
