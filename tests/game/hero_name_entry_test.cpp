// The hero's name asked, typed through the input method, checked and stored.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "ui/dialogs/avg_common_msg_box.h"
#include "game/hero_name/name_entery_query_window.h"
#include "game/hero_name/name_entry_dialog.h"
#include "game/hero_name/run_name_entry.h"
#include "game_ui_fixture.h"
#include "ui/parts/app_services.h"
#include "foundation/scope_exit.h"
#include "foundation/sjis.h"
#include "scenario/cdb_read.h"
#include "test_player.h"
#include "tests/support/frame_limit.h"

namespace game_ui_test {
namespace {

// Typed as UTF-8, stored as Shift-JIS.
struct Name {
    const char* utf8;
    const char* sjis;
};
const Name kYamada = {"\xE5\xB1\xB1\xE7\x94\xB0", "\x8E\x52\x93\x63"};  // 山田
const Name kTaro = {"\xE5\xA4\xAA\xE9\x83\x8E", "\x91\xBE\x98\x59"};    // 太郎
const Name kMio = {"\xE3\x83\x9F\xE3\x82\xAA", "\x83\x7E\x83\x49"};     // ミオ, reserved
const Name kFourChars = {"\xE5\xB1\xB1\xE7\x94\xB0\xE5\xB1\xB1\xE7\x94\xB0", "\x8E\x52\x93\x63\x8E\x52\x93\x63"};
const char* kEmoji = "\xF0\x9F\x98\x80";
const char* kDefaultFamily = "\x8E\xAC\x8D\xE8";  // 汐崎
const char* kDefaultGiven = "\x8D\x71";           // 航

enum class Screen { kQuestion, kDialog, kNotice };

const char* Describe(Screen screen) {
    switch (screen) {
    case Screen::kQuestion: return "the question";
    case Screen::kDialog: return "the name dialog";
    case Screen::kNotice: return "the refusal notice";
    }
    return "";
}

// Frames of 5 ms: ten seconds of the game's clock for a screen to come up ready, or for the
// entry to return after its last step, far more than any fade takes.
constexpr int kMaxFramesPerWait = 2000;

// One step of a scripted player: done once the screen it waits for is ready.
struct ScriptStep {
    Screen screen;
    std::function<void()> act;
};

class NameEntryTest : public GameUiTest {
public:
    void Type(const std::string& utf8, uint32_t at) {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::kText;
        e.text = utf8;
        h.Push(e, at);
    }
    void Compose(const std::string& utf8, uint32_t at) {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::kTextEditing;
        e.text = utf8;
        h.Push(e, at);
    }
    void Press(uint8_t vk, uint32_t at) {
        h.Key(vk, true, at);
        h.Key(vk, false, at + 5);
    }
    // Clears both fields, types the two names and presses Enter.
    void EnterNames(const std::string& family, const std::string& given) {
        NameEntryDialog* dialog = FindChild<NameEntryDialog>(Root());
        dialog->SetField(NameEntryDialog::kFamily, "");
        dialog->SetField(NameEntryDialog::kGiven, "");
        const uint32_t t = h.Now();
        Type(family, t);
        Press(win::VK_TAB, t + 10);
        Type(given, t + 20);
        Press(win::VK_RETURN, t + 30);
    }
    void Answer(int32_t answer) {
        const GPoint p = CentreOf(FindChild<NameEnteryQueryWindow>(Root())->GetButton(answer));
        ClickAt(p.x, p.y);
    }
    void ClickOk() {
        const GPoint p = CentreOf(FindChild<NameEntryDialog>(Root())->GetOkButton());
        ClickAt(p.x, p.y);
    }
    // Names the rules refuse (a reserved given name), put in the fields.
    void PutRefusedNames() {
        NameEntryDialog* dialog = FindChild<NameEntryDialog>(Root());
        dialog->SetField(NameEntryDialog::kFamily, kYamada.sjis);
        dialog->SetField(NameEntryDialog::kGiven, kMio.sjis);
    }
    // The dialog's names and where the window's text input stands against the family
    // name's caret, read while the dialog shows; then the dialog is cancelled.
    struct FamilyField {
        HeroNames names;
        bool textInputOn = false;
        platform::Rect textInputArea{};
        platform::Rect caret{};
    };
    FamilyField ReadFamilyFieldThenCancel() {
        auto* dialog = FindChild<NameEntryDialog>(Root());
        const GRect r = dialog->GetField(NameEntryDialog::kFamily)->GetCaretRect();
        FamilyField seen{dialog->GetNames(), h.platform.windows.textInputOn, h.platform.windows.textInputArea,
                         platform::Rect{r.left, r.top, r.right, r.bottom}};
        Press(win::VK_ESCAPE, h.Now());
        return seen;
    }
    void CloseNotice() {
        const GPoint p = CentreOf(FindChild<PatternButton>(FindChild<AvgCommonMsgBox>(Root())));
        ClickAt(p.x, p.y);
        ++notices;
    }

    // Runs the name entry with the steps played as their screens come up. A screen that
    // never comes up ready, or an entry that never returns, fails the test and ends the run.
    void Run(std::deque<ScriptStep> steps) {
        int cooldown = 0;
        int played = 0;
        const auto awaited = [&] {
            if (steps.empty()) return std::string("the name entry never returned after its last step");
            return std::string(Describe(steps.front().screen)) + " never came up for step " + std::to_string(played + 1);
        };
        brovel_test::FrameLimit limit(awaited, kMaxFramesPerWait);
        // The step's state lives no longer than this run, which giving up ends by unwinding.
        const ScopeExit stop([&] { EveryFrame(nullptr); });
        EveryFrame([&] {
            if (watch) watch();
            if (!limit.Count()) return;
            if (cooldown > 0 && --cooldown > 0) return;
            if (steps.empty() || !Ready(steps.front().screen)) return;
            const ScriptStep step = steps.front();
            steps.pop_front();
            step.act();
            ++played;
            limit = brovel_test::FrameLimit(awaited, kMaxFramesPerWait);
            cooldown = 20;
        });
        EXPECT_TRUE(RunNameEntry(player.Get()));
        EXPECT_TRUE(steps.empty());
        EXPECT_FALSE(h.platform.windows.textInputOn);
    }
    bool Ready(Screen screen) {
        auto* notice = FindChild<AvgCommonMsgBox>(Root());
        // Fully shown: a notice stays for the frame in which its fade out ends, transparent.
        if (screen == Screen::kNotice) return notice && notice->GetCommand().empty() && notice->GetAlpha() == 255;
        if (notice) return false;
        if (screen == Screen::kDialog) {
            auto* dialog = FindChild<NameEntryDialog>(Root());
            return dialog && !dialog->IsInputLocked();
        }
        auto* question = FindChild<NameEnteryQueryWindow>(Root());
        // Laid out in a hidden frame before it opens.
        return question && question->IsVisible() && question->GetCommand().empty() &&
               question->GetAnswer() == NameEnteryQueryWindow::kNone;
    }
    std::string Local(const char* path) { return FindCDBString(player->GetLocalCDB(), path); }
    std::string Global(const char* path) { return FindCDBString(player->GetGlobalCDB(), path); }

    ref_ptr<GLibScenario> player;
    int notices = 0;
    // Run in every frame of Run, after every other job.
    std::function<void()> watch;
};

TEST_F(NameEntryTest, TypedNamesConfirmedWithEnterAreStoredAndKept) {
    Play([&] {
        player = NewPlayer();
        ASSERT_EQ(player->GetLocalCDB()->GetStringData("namemod/default/last")->SetString(kDefaultFamily), kGOk);
        ASSERT_EQ(player->GetLocalCDB()->GetStringData("namemod/default/first")->SetString(kDefaultGiven), kGOk);
        bool inputOn = false;
        std::string composition;
        Run({
            {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kEnter); }},
            {Screen::kDialog,
             [&] {
                 inputOn = h.platform.windows.textInputOn;
                 Compose("\xE3\x82\x84", h.Now());  // や, still being composed
             }},
            {Screen::kDialog,
             [&] {
                 composition = FindChild<NameEntryDialog>(Root())->GetField(NameEntryDialog::kFamily)->GetComposition();
                 Compose("", h.Now());
                 EnterNames(kYamada.utf8, kTaro.utf8);
             }},
            {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kKeep); }},
        });
        EXPECT_TRUE(inputOn);
        EXPECT_EQ(composition, "\x82\xE2");
        EXPECT_EQ(notices, 0);
        EXPECT_EQ(FindCDBLong(player->GetLocalCDB(), "namemod/enable"), 1);
        EXPECT_EQ(Local("namemod/current/last"), kYamada.sjis);
        EXPECT_EQ(Local("namemod/current/first"), kTaro.sjis);
        EXPECT_EQ(Global("namemod/last_enter/last"), kYamada.sjis);
        EXPECT_EQ(Global("namemod/last_enter/first"), kTaro.sjis);

        // Back to the default, then kept: the substitution is off, the names stay.
        Run({
            {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kDefault); }},
            {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kKeep); }},
        });
        EXPECT_EQ(FindCDBLong(player->GetLocalCDB(), "namemod/enable"), 0);
        EXPECT_EQ(Global("namemod/last_enter/last"), kYamada.sjis);
        ASSERT_EQ(player->Uninit(), kGOk);
    });
}

// The names offered first are the ones entered last; with none entered yet, or a stored
// one the rules refuse, they are the story's own, and keeping them leaves the text as written.
TEST_F(NameEntryTest, TheQuestionOffersTheStorysNamesUntilOthersHaveBeenEntered) {
    const std::string kQuestionHead = Utf8ToSjis("主人公の名前を決定してください。\n現在の名前は「").value();
    const std::string kQuestionTail = Utf8ToSjis("」です。").value();
    const std::string kSpace = Utf8ToSjis("　").value();
    struct Case {
        const char* name;
        Name lastFamily, lastGiven;  // the global save's last entered names
        std::string offeredFamily, offeredGiven;
        int32_t enable;  // after the offered names are kept
    } const cases[] = {
        {"a first start", {"", ""}, {"", ""}, kDefaultFamily, kDefaultGiven, 0},
        {"a stored name the rules refuse", kYamada, kMio, kDefaultFamily, kDefaultGiven, 0},
        {"names entered before", kYamada, kTaro, kYamada.sjis, kTaro.sjis, 1},
    };
    Play([&] {
        player = NewPlayer();
        ASSERT_EQ(player->GetLocalCDB()->GetStringData("namemod/default/last")->SetString(kDefaultFamily), kGOk);
        ASSERT_EQ(player->GetLocalCDB()->GetStringData("namemod/default/first")->SetString(kDefaultGiven), kGOk);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            IGCDBNode* global = player->GetGlobalCDB();
            ASSERT_EQ(global->GetStringData("namemod/last_enter/last")->SetString(c.lastFamily.sjis), kGOk);
            ASSERT_EQ(global->GetStringData("namemod/last_enter/first")->SetString(c.lastGiven.sjis), kGOk);
            std::string question;
            Run({{Screen::kQuestion, [&] {
                      question = FindChild<NameEnteryQueryWindow>(Root())->GetQuestion();
                      Answer(NameEnteryQueryWindow::kKeep);
                  }}});
            EXPECT_EQ(question, kQuestionHead + c.offeredFamily + kSpace + c.offeredGiven + kQuestionTail);
            EXPECT_EQ(FindCDBLong(player->GetLocalCDB(), "namemod/enable"), c.enable);
        }
        ASSERT_EQ(player->Uninit(), kGOk);
    });
}

TEST_F(NameEntryTest, RefusedNamesGiveTheirMessageAndAreNeverStored) {
    struct Case {
        const char* name;
        std::function<void(NameEntryTest&)> type;
        std::string familyAfter;  // in the dialog once the notice is closed
        const char* notice;       // its title and message, in UTF-8, drawn as written
    };
    const Case cases[] = {
        {"a reserved given name", [](NameEntryTest& t) { t.EnterNames(kYamada.utf8, kMio.utf8); }, "",
         "使用できない名前です\nこの名前は使用できません"},
        {"four characters, cut to three",
         [](NameEntryTest& t) { t.EnterNames(kFourChars.utf8, kTaro.utf8); }, std::string(kFourChars.sjis, 6),
         "制限文字数を超えています\n姓は3文字以内で入力してください"},
        {"a character Shift-JIS lacks, not typed",
         [](NameEntryTest& t) { t.Type(std::string(kYamada.utf8) + kEmoji, t.h.Now()); }, kYamada.sjis,
         "半角文字が含まれています\n名前は全角文字で入力してください"},
        // The message lists the symbols, which the text sprite would read as a ruby tag.
        {"a refused symbol", [](NameEntryTest& t) { t.EnterNames(kYamada.utf8, "太＜"); }, "",
         "使用できない記号です\n次の記号は名前に使用できません\n  ＜,＞,＠,＝"},
    };
    Play([&] {
        player = NewPlayer();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            notices = 0;
            std::string familyAfter;
            std::string notice;
            Run({
                {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kEnter); }},
                {Screen::kDialog, [&] { c.type(*this); }},
                {Screen::kNotice,
                 [&] {
                     notice = TextOf(FindChild<GLibTextSprite>(FindChild<AvgCommonMsgBox>(Root())));
                     CloseNotice();
                 }},
                {Screen::kDialog,
                 [&] {
                     familyAfter = FindChild<NameEntryDialog>(Root())->GetNames().family;
                     Press(win::VK_ESCAPE, h.Now());
                 }},
                {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kKeep); }},
            });
            EXPECT_EQ(notices, 1);
            EXPECT_EQ(notice, Utf8ToSjis(c.notice).value());
            EXPECT_EQ(familyAfter, c.familyAfter);
            EXPECT_EQ(FindCDBLong(player->GetLocalCDB(), "namemod/enable"), 0);
            EXPECT_EQ(Global("namemod/last_enter/last"), "");
        }
        ASSERT_EQ(player->Uninit(), kGOk);
    });
}

// A refusal stands for the system's message box: until it is answered no key reaches the
// dialog or the game beneath it, and Return and Escape answer it as its OK button does.
TEST_F(NameEntryTest, ARefusalHoldsEveryKeyUntilReturnEscapeOrItsButtonAnswersIt) {
    struct Case {
        const char* name;
        std::vector<uint8_t> held;  // pressed first: the notice stays
        std::function<void(NameEntryTest&)> answer;
    };
    const Case cases[] = {
        {"its button, after keys that do nothing",
         {win::VK_SPACE, win::VK_RIGHT, win::VK_TAB, win::VK_NEXT, 'P'},
         [](NameEntryTest& t) { t.CloseNotice(); }},
        {"Return", {}, [](NameEntryTest& t) { t.Press(win::VK_RETURN, t.h.Now()); }},
        {"Escape", {}, [](NameEntryTest& t) { t.Press(win::VK_ESCAPE, t.h.Now()); }},
    };
    Play([&] {
        player = NewPlayer();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // What the jobs of a frame see while the notice shows.
            std::vector<uint32_t> seen;
            watch = [&] {
                if (!FindChild<AvgCommonMsgBox>(Root())) return;
                for (uint32_t action : {uint32_t(win::VK_RETURN), uint32_t(win::VK_ESCAPE), uint32_t(win::VK_SPACE),
                                        uint32_t(win::VK_RIGHT), uint32_t(kPlayerCancel), uint32_t(kActionDecide)})
                    if (AppInput()->GetState(action) != 0) seen.push_back(action);
            };
            bool stillShown = false;
            bool dialogBack = false;
            Run({
                {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kEnter); }},
                {Screen::kDialog, [&] { EnterNames(kYamada.utf8, "太＜"); }},
                {Screen::kNotice,
                 [&] {
                     uint32_t at = h.Now();
                     for (uint8_t vk : c.held) Press(vk, at += 20);
                 }},
                {Screen::kNotice,
                 [&] {
                     stillShown = true;
                     c.answer(*this);
                 }},
                {Screen::kDialog,
                 [&] {
                     dialogBack = true;
                     Press(win::VK_ESCAPE, h.Now());
                 }},
                {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kKeep); }},
            });
            watch = nullptr;
            EXPECT_TRUE(stillShown);
            EXPECT_TRUE(dialogBack);
            EXPECT_EQ(seen, std::vector<uint32_t>{});
        }
        ASSERT_EQ(player->Uninit(), kGOk);
    });
}

// The notice answers a key pressed once it is fully shown, not one that went down while it
// faded in, such as the Return that asked for it. Here OK is clicked, and Return pressed
// during the fade in.
TEST_F(NameEntryTest, AReturnPressedWhileTheNoticeFadesInDoesNotAnswerIt) {
    Play([&] {
        player = NewPlayer();
        bool pressedWhileFading = false;
        watch = [&] {
            auto* notice = FindChild<AvgCommonMsgBox>(Root());
            if (pressedWhileFading || !notice || notice->GetCommand() != "open") return;
            Press(win::VK_RETURN, h.Now());
            pressedWhileFading = true;
        };
        // Run fails when the notice is not up a while after it is fully shown: a notice
        // answered already closes in the frame after its fade in.
        Run({
            {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kEnter); }},
            {Screen::kDialog, [&] { PutRefusedNames(); }},
            {Screen::kDialog, [&] { ClickOk(); }},
            {Screen::kNotice, [] {}},
            {Screen::kNotice, [&] { Press(win::VK_RETURN, h.Now()); }},
            {Screen::kDialog, [&] { Press(win::VK_ESCAPE, h.Now()); }},
            {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kKeep); }},
        });
        watch = nullptr;
        EXPECT_TRUE(pressedWhileFading);
        ASSERT_EQ(player->Uninit(), kGOk);
    });
}

// A refusal takes the input method, as the system's message box does: while it shows, the
// window's text input is off, so nothing is composed or typed into the field beneath it, and
// a composition in progress is dropped; answered, text input is back at the caret.
TEST_F(NameEntryTest, ARefusalTakesTheInputMethodUntilItIsAnswered) {
    Play([&] {
        player = NewPlayer();
        bool inputOnUnderNotice = false;
        watch = [&] {
            if (FindChild<AvgCommonMsgBox>(Root()) && h.platform.windows.textInputOn) inputOnUnderNotice = true;
        };
        auto dialog = [&] { return FindChild<NameEntryDialog>(Root()); };
        std::string composedUnderNotice = "not read";
        HeroNames namesUnderNotice;
        bool inputOnAfter = false;
        platform::Rect area{}, caret{};
        HeroNames typedAfter;
        Run({
            {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kEnter); }},
            {Screen::kDialog,
             [&] {
                 PutRefusedNames();
                 Compose("\xE3\x82\x84", h.Now());  // や
             }},
            // OK clicked while that character is still being composed.
            {Screen::kDialog, [&] { ClickOk(); }},
            {Screen::kNotice,
             [&] {
                 composedUnderNotice = dialog()->GetField(NameEntryDialog::kFamily)->GetComposition();
                 Compose("\xE3\x82\x86", h.Now());  // ゆ
                 Type(kTaro.utf8, h.Now() + 10);
             }},
            {Screen::kNotice,
             [&] {
                 namesUnderNotice = dialog()->GetNames();
                 Press(win::VK_RETURN, h.Now());
             }},
            {Screen::kDialog,
             [&] {
                 inputOnAfter = h.platform.windows.textInputOn;
                 area = h.platform.windows.textInputArea;
                 const GRect r = dialog()->GetField(NameEntryDialog::kFamily)->GetCaretRect();
                 caret = platform::Rect{r.left, r.top, r.right, r.bottom};
                 Type(kTaro.utf8, h.Now());
             }},
            {Screen::kDialog,
             [&] {
                 typedAfter = dialog()->GetNames();
                 Press(win::VK_ESCAPE, h.Now());
             }},
            {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kKeep); }},
        });
        watch = nullptr;
        EXPECT_FALSE(inputOnUnderNotice);
        EXPECT_EQ(composedUnderNotice, "");
        EXPECT_EQ(namesUnderNotice.family, kYamada.sjis);
        EXPECT_EQ(namesUnderNotice.given, kMio.sjis);
        EXPECT_TRUE(inputOnAfter);
        EXPECT_EQ(area, caret);
        // The refused names were put back to the remembered ones, empty here.
        EXPECT_EQ(typedAfter.family, kTaro.sjis);
        EXPECT_EQ(typedAfter.given, "");
        ASSERT_EQ(player->Uninit(), kGOk);
    });
}

// A character Shift-JIS cannot hold is refused without touching the fields: the caret stays
// where it was, so once the notice is answered text input must come back at that same place,
// and typing goes on where it stopped. Answered with the mouse too, whose click lands on the
// notice alone.
TEST_F(NameEntryTest, TypingGoesOnInTheSameFieldAfterARefusedCharacter) {
    const std::pair<const char*, std::function<void(NameEntryTest&)>> answers[] = {
        {"its button", [](NameEntryTest& t) { t.CloseNotice(); }},
        {"Return", [](NameEntryTest& t) { t.Press(win::VK_RETURN, t.h.Now()); }},
        {"Escape", [](NameEntryTest& t) { t.Press(win::VK_ESCAPE, t.h.Now()); }},
    };
    Play([&] {
        player = NewPlayer();
        for (const auto& [way, answer] : answers) {
            SCOPED_TRACE(way);
            FamilyField seen;
            Run({
                {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kEnter); }},
                {Screen::kDialog, [&] { Type(kYamada.utf8, h.Now()); }},
                {Screen::kDialog, [&] { Type(kEmoji, h.Now()); }},
                {Screen::kNotice, [&] { answer(*this); }},
                {Screen::kDialog, [&] { Type(kTaro.utf8, h.Now()); }},
                {Screen::kDialog, [&] { seen = ReadFamilyFieldThenCancel(); }},
                {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kKeep); }},
            });
            EXPECT_EQ(seen.names.family, std::string(kYamada.sjis) + kTaro.sjis);
            EXPECT_EQ(seen.names.given, "");
            EXPECT_TRUE(seen.textInputOn);
            EXPECT_EQ(seen.textInputArea, seen.caret);
        }
        ASSERT_EQ(player->Uninit(), kGOk);
    });
}

// The dialog stands for a system dialog, which has the keyboard: the game beneath sees no key
// while it shows (Escape, which cancels it, would open the system menu afterwards), and a
// click still moves between its fields.
TEST_F(NameEntryTest, WhileTheDialogShowsTheGameBeneathSeesNoKey) {
    Play([&] {
        player = NewPlayer();
        std::vector<uint32_t> seen;
        watch = [&] {
            if (!FindChild<NameEntryDialog>(Root())) return;
            for (uint32_t action : {uint32_t(win::VK_ESCAPE), uint32_t(win::VK_SPACE), uint32_t(win::VK_PRIOR),
                                    uint32_t(kPlayerCancel), uint32_t(kActionDecide)})
                if (AppInput()->GetState(action) != 0) seen.push_back(action);
        };
        HeroNames typed;
        bool cancelled = false;
        Run({
            {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kEnter); }},
            {Screen::kDialog,
             [&] {
                 uint32_t at = h.Now();
                 for (uint8_t vk : {win::VK_SPACE, win::VK_PRIOR}) Press(vk, at += 20);
             }},
            {Screen::kDialog,
             [&] {
                 const GPoint p = CentreOf(FindChild<NameEntryDialog>(Root())->GetField(NameEntryDialog::kGiven));
                 ClickAt(p.x, p.y);
             }},
            {Screen::kDialog, [&] { Type(kTaro.utf8, h.Now()); }},
            {Screen::kDialog,
             [&] {
                 typed = FindChild<NameEntryDialog>(Root())->GetNames();
                 Press(win::VK_ESCAPE, h.Now());
             }},
            {Screen::kQuestion,
             [&] {
                 cancelled = true;
                 Answer(NameEnteryQueryWindow::kKeep);
             }},
        });
        watch = nullptr;
        EXPECT_EQ(typed.given, kTaro.sjis) << "the click took the given name's field";
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(seen, std::vector<uint32_t>{});
        ASSERT_EQ(player->Uninit(), kGOk);
    });
}

// The window's text input has one owner, the dialog: moving from the given name back to the
// family name keeps it on, at the family name's caret, so that typing reaches that field.
TEST_F(NameEntryTest, TypingReachesTheFamilyNameAgainAfterTheGivenName) {
    const std::pair<const char*, std::function<void(NameEntryTest&)>> ways[] = {
        {"Tab", [](NameEntryTest& t) { t.Press(win::VK_TAB, t.h.Now()); }},
        {"a click",
         [](NameEntryTest& t) {
             const GPoint p = CentreOf(FindChild<NameEntryDialog>(t.Root())->GetField(NameEntryDialog::kFamily));
             t.ClickAt(p.x, p.y);
         }},
    };
    Play([&] {
        player = NewPlayer();
        for (const auto& [way, back] : ways) {
            SCOPED_TRACE(way);
            FamilyField seen;
            Run({
                {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kEnter); }},
                {Screen::kDialog, [&] { Press(win::VK_TAB, h.Now()); }},
                {Screen::kDialog, [&] { back(*this); }},
                {Screen::kDialog, [&] { Type(kYamada.utf8, h.Now()); }},
                {Screen::kDialog, [&] { seen = ReadFamilyFieldThenCancel(); }},
                {Screen::kQuestion, [&] { Answer(NameEnteryQueryWindow::kKeep); }},
            });
            EXPECT_EQ(seen.names.family, kYamada.sjis);
            EXPECT_EQ(seen.names.given, "");
            EXPECT_TRUE(seen.textInputOn);
            EXPECT_EQ(seen.textInputArea, seen.caret);
        }
        ASSERT_EQ(player->Uninit(), kGOk);
    });
}

}  // namespace
}  // namespace game_ui_test
