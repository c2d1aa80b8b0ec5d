#include "game/hero_name/run_name_entry.h"

#include "ui/dialogs/input_hold_job.h"
#include "ui/dialogs/show_message_box.h"
#include "game/hero_name/hero_name_rules.h"
#include "game/hero_name/name_entery_query_window.h"
#include "game/hero_name/name_entry_dialog.h"
#include "ui/parts/app_services.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_app_manager.h"
#include "scenario/cdb_read.h"
#include "foundation/sjis.h"
#include "scenario/ig_sc_player.h"

namespace {

constexpr int32_t kQuestionKey = 100000;
constexpr int32_t kDialogKey = 100000;
constexpr int32_t kNoticeKey = 100001;
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;

// 主人公の名前を決定してください。\n現在の名前は「 ... 　 ... 」です。
constexpr const char* kQuestionHead =
    "\x8E\xE5\x90\x6C\x8C\xF6\x82\xCC\x96\xBC\x91\x4F\x82\xF0\x8C\x88\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3"
    "\x82\xA2\x81\x42\n\x8C\xBB\x8D\xDD\x82\xCC\x96\xBC\x91\x4F\x82\xCD\x81\x75";
constexpr const char* kFullWidthSpace = "\x81\x40";
constexpr const char* kQuestionTail = "\x81\x76\x82\xC5\x82\xB7\x81\x42";

bool Passes(const HeroNames& names) {
    return !names.family.empty() && !names.given.empty() && !CheckNameLength(names.family, NamePart::kFamily) &&
           !CheckNameLength(names.given, NamePart::kGiven) && !CheckNameChars(names.family, NamePart::kFamily) &&
           !CheckNameChars(names.given, NamePart::kGiven);
}

// In place of the system's message box, which holds the dialog and the game until answered.
void Refuse(const NameRefusal& refusal) { ShowHeldNotice((refusal.title + "\n" + refusal.text).c_str(), kNoticeKey); }

// The names in the dialog when OK is pressed: true when they pass and become the
// remembered ones. Too long a name is cut to whole characters and the dialog stays;
// a name breaking another rule gets the remembered names back.
bool AcceptNames(NameEntryDialog& dialog, HeroNames& remembered) {
    const HeroNames typed = dialog.GetNames();
    bool tooLong = false;
    const std::pair<NameEntryDialog::Field, NamePart> parts[] = {{NameEntryDialog::kFamily, NamePart::kFamily},
                                                                 {NameEntryDialog::kGiven, NamePart::kGiven}};
    for (const auto& [field, part] : parts) {
        const std::string& name = part == NamePart::kFamily ? typed.family : typed.given;
        if (const std::optional<NameRefusal> refusal = CheckNameLength(name, part)) {
            Refuse(*refusal);
            dialog.SetField(field, std::string(CutSjis(name, kMaxNameBytes)));
            tooLong = true;
        }
    }
    if (tooLong) return false;
    std::optional<NameRefusal> refusal = CheckNameChars(typed.given, NamePart::kGiven);
    if (!refusal) refusal = CheckNameChars(typed.family, NamePart::kFamily);
    if (refusal) {
        Refuse(*refusal);
        dialog.SetField(NameEntryDialog::kFamily, remembered.family);
        dialog.SetField(NameEntryDialog::kGiven, remembered.given);
        return false;
    }
    remembered = typed;
    return true;
}

// Runs the entry dialog until the player's names pass or the dialog is cancelled; the
// remembered names change only in the first case.
void EnterNames(HeroNames& remembered) {
    // The dialog stands for a system dialog, which has the keyboard while it shows: no key,
    // button or wheel reaches the game beneath (Escape would open its menu afterwards), while
    // the dialog takes its typing as characters and its clicks from the mouse.
    const ScopedInputHold hold(ScopedInputHold::kSilent);
    ref_ptr<NameEntryDialog> dialog(new NameEntryDialog(remembered));
    const GSize size = dialog->GetSize();
    dialog->SetPos(float((kScreenWidth - size.width) / 2), float((kScreenHeight - size.height) / 2));
    (void)AppRootJob()->AddChild(dialog.Get(), kDialogKey);  // infallible
    for (;;) {
        PumpFrame();
        if (dialog->IsCancelled()) break;
        // Held while its presses are read and a refusal shows over it: the dialog then turns
        // the input method off until the refusal is answered.
        (void)dialog->LockInput(true);  // infallible
        const bool unmapped = dialog->TakeUnmappedChar();
        if (unmapped) Refuse(UnmappedCharRefusal());
        const bool accepted = !unmapped && dialog->TakeOkPress() && AcceptNames(*dialog, remembered);
        (void)dialog->LockInput(false);  // infallible
        if (accepted) break;
    }
    (void)dialog->Detach();  // infallible
    PumpFrame();
    PumpFrame();
}

std::string Question(const HeroNames& names) {
    return kQuestionHead + names.family + kFullWidthSpace + names.given + kQuestionTail;
}

}  // namespace

bool RunNameEntry(IGScPlayer* player) {
    if (!player || !AppRootJob() || !GetCurrentApp()) return true;
    IGCDBNode* local = player->GetLocalCDB();
    IGCDBNode* global = player->GetGlobalCDB();
    const HeroNames defaults{FindCDBString(local, "namemod/default/last"), FindCDBString(local, "namemod/default/first")};
    HeroNames current{FindCDBString(global, "namemod/last_enter/last"),
                      FindCDBString(global, "namemod/last_enter/first")};
    // With no name entered before (a first start), or a stored one that breaks the rules
    // (the global save is outside input), the names offered are the story's own, which
    // keeping leaves on.
    if (current.family.empty() || current.given.empty() || !Passes(current)) current = defaults;
    for (;;) {
        const int32_t answer = AskNameEntryChoice(Question(current), kQuestionKey, nullptr);
        if (answer == NameEnteryQueryWindow::kKeep) break;
        if (answer == NameEnteryQueryWindow::kEnter) EnterNames(current);
        else if (answer == NameEnteryQueryWindow::kDefault) current = defaults;
        else if (!GetCurrentApp()) return true;
    }
    if (current == defaults) {
        (void)local->GetLongData("namemod/enable")->SetValue(0);  // infallible
        return true;
    }
    (void)local->GetLongData("namemod/enable")->SetValue(1);  // infallible
    (void)local->GetStringData("namemod/current/first")->SetString(current.given.c_str());  // infallible
    (void)local->GetStringData("namemod/current/last")->SetString(current.family.c_str());  // infallible
    (void)global->GetStringData("namemod/last_enter/first")->SetString(current.given.c_str());  // infallible
    (void)global->GetStringData("namemod/last_enter/last")->SetString(current.family.c_str());  // infallible
    return true;
}
