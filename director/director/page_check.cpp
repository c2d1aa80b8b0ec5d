/*
 * Validates a page's data against the player's tables and the text window's own measure of what
 * fits. CheckPageContent runs the helpers in turn, and each hands its findings to the host instead
 * of returning them, so one call can report several problems. The table checks build a path from
 * the page's numbers and names and treat an absent entry, or one of the wrong type, as undefined.
 * A picture number of 0 or an empty stand name means there is nothing to check.
 */
#include "director/director/page_check.h"

#include <string>

#include "director/director/director_messages.h"
#include "director/director/glib_sc_window.h"
#include "director/director/sc_effect_line.h"
#include "director/effects/sc_effect_host.h"
#include "director/sound/glib_sc_voice_mng.h"
#include "foundation/error_report.h"
#include "foundation/ig_stream_mng.h"
#include "foundation/safe_path.h"
#include "scenario/cdb_read.h"
#include "scenario/ig_sc_player.h"

namespace {

bool HasString(IGCDBNode* node, const std::string& path) {
    IGCDBData* data = node ? node->FindData(path.c_str()) : nullptr;
    return data && data->GetType() == kCDBString;
}
bool HasLong(IGCDBNode* node, const std::string& path) {
    return node && IGCDBNode::FindLongData(node, path.c_str()) != nullptr;
}

// The fit checks judge what was set last, so both strings go into the window first and are cleared
// only after both answers are in.
void CheckText(IGCDBNode* page, GLibScTextWindow* window, ScEffectHost& host) {
    const std::string name = FindCDBString(page, "text/name");
    const std::string text = FindCDBString(page, "text/text");
    window->SetName(name.c_str(), FindCDBString(page, "text/true_name").c_str());
    window->SetText(text.c_str());
    if (!window->CheckNameFits()) host.ScriptError(FormatToString(kMsgNameOverflow, name.c_str()));
    if (!window->CheckTextFits()) host.ScriptError(FormatToString(kMsgTextOverflow, text.c_str()));
    window->ClearText();
}

void CheckPictures(IGCDBNode* plane, IGCDBNode* table, ScEffectHost& host) {
    const struct {
        const char* item;
        const char* table;
        const char* message;
    } pictures[] = {{"bg/no", "bg", kMsgUndefinedBg}, {"cg/no", "cg", kMsgUndefinedCg}};
    for (const auto& picture : pictures) {
        const int32_t number = FindCDBLong(plane, picture.item);
        // Number 12 in "bg/no", for example, needs a string at "bg/12/filename" in the table.
        if (number != 0 && !HasString(table, std::string(picture.table) + "/" + std::to_string(number) + "/filename"))
            host.ScriptError(FormatToString(picture.message, number));
    }
}

// Whether any cloth of the face map has the face.
bool AnyClothHasFace(IGCDBNode* faceMap, int32_t face) {
    bool found = false;
    // The loop has no early return, so the iterator is freed on every normal path; once a face is
    // found, the remaining cloths are stepped over without a lookup.
    CDBChildIterator* it = faceMap->FirstChild();
    while (IGCDBNode* cloth = faceMap->NextChild(it)) found = found || HasLong(cloth, std::to_string(face));
    (void)faceMap->FreeChildIterator(it);  // infallible
    return found;
}

void CheckStand(IGCDBNode* plane, int slot, IGCDBNode* table, ScEffectHost& host) {
    const std::string prefix = "stand/" + std::to_string(slot) + "/";
    const std::string name = FindCDBString(plane, (prefix + "name").c_str());
    if (name.empty()) return;
    std::string cloth = FindCDBString(plane, (prefix + "cloth").c_str());
    const int32_t face = FindCDBLong(plane, (prefix + "face").c_str());
    const std::string character = "stand/" + name;
    // The "stx" string is what marks a character as defined; without it, cloth and face are not
    // looked at.
    if (!HasString(table, character + "/stx")) {
        // "n" stands for nobody.
        if (name != "n") host.ScriptError(FormatToString(kMsgUndefinedCharacter, name.c_str()));
        return;
    }
    // With no cloth named, the face passes if at least one cloth of the character has it.
    if (cloth.empty()) {
        IGCDBNode* faceMap = table->GetNode((character + "/face_map").c_str());
        if (!faceMap) host.ScriptError(FormatToString(kMsgBadTableData, name.c_str()));
        else if (!AnyClothHasFace(faceMap, face)) host.ScriptError(FormatToString(kMsgUndefinedFace, face));
        return;
    }
    // Without a "default_cloth" entry the word stays as it is and is looked up as an ordinary
    // cloth name.
    if (cloth == "default" && HasString(table, character + "/default_cloth"))
        cloth = FindCDBString(table, (character + "/default_cloth").c_str());
    // For character "a", cloth "b" and face 3, the long "stand/a/face_map/b/3" must exist. The
    // cloth is tested first, so an undefined cloth is not reported as an undefined face too.
    const std::string clothPath = character + "/face_map/" + cloth;
    if (!table->GetNode(clothPath.c_str())) host.ScriptError(FormatToString(kMsgUndefinedCloth, name.c_str()));
    else if (!HasLong(table, clothPath + "/" + std::to_string(face)))
        host.ScriptError(FormatToString(kMsgUndefinedFace, face));
}

void CheckVoices(IGCDBNode* page, ScEffectHost& host) {
    const std::string voices = FindCDBString(page, "text/voice");
    if (voices.empty()) return;
    // One voice field can name several files, and each missing one gets its own error.
    for (const std::string& file : GLibScVoiceMng::SplitAtSigns(voices.c_str())) {
        // A name that would leave the voice folder can never play: reported as missing.
        if (!IsContainedPath(file) || !OpenStream(("voice/" + file).c_str()))
            host.ScriptError(FormatToString(kMsgMissingVoice, file.c_str()));
    }
}

}  // namespace

void CheckPageContent(IGCDBNode* page, IGScPlayer* player, ScEffectLine& effects, GLibScTextWindow* window,
                      ScEffectHost& host) {
    if (!page || !FindCDBString(page, "sequence/command").empty()) return;
    effects.CheckPageEffects(page);
    if (window) CheckText(page, window, host);
    IGCDBNode* table = player ? player->GetTableCDB() : nullptr;
    // Creates the node when the page has none, so checking can add a "plane" node to the page.
    IGCDBNode* plane = page->GetOrCreateNode("plane");
    if (table) {
        CheckPictures(plane, table, host);
        // Stand slots are numbered 0 to 9.
        for (int slot = 0; slot < 10; ++slot) CheckStand(plane, slot, table, host);
    }
    IGCDBNode* system = player ? player->GetSystemCDB() : nullptr;
    // Only the value 1 turns the voice check on; another nonzero value leaves it off.
    if (FindCDBLong(system, "check_avg/behavior/check_fileexist") == 1) CheckVoices(page, host);
}
