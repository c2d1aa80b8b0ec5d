/*
 * Runs effect lines against a fixture host and checks what they leave behind: values under
 * page_setting, nodes under effect/continual, sounds, and reported errors. Exec hands one line
 * straight to ScEffectLine, while AddLine stores lines under effect/line for StartPageEffects to
 * take up. Tests of effects that outlast a page call NextPage between two such starts, which drops
 * the old lines and ages the kept effects. Frame lets time pass for the effects that are running.
 */
#include "director/director/sc_effect_line.h"
#include "director/effects/effect_se.h"
#include "director/stands/glib_stand_mng.h"
#include "effect_fixture.h"
#include "scenario/cdb_read.h"

namespace {

using director_test::EffectFixture;
using director_test::EffectNode;
using director_test::Sjis;
using director_test::Utf8;
using Params = std::map<std::string, std::string>;

class EffectLineTest : public EffectFixture {
protected:
    // An effect line of the current page.
    void AddLine(const std::string& command, const Params& params) {
        // The counter is not reset by NextPage, so a later line never reuses the name of an
        // earlier one: the first is effect/line/0, the next effect/line/1, whatever page they are
        // on.
        const std::string name = "effect/line/" + std::to_string(lines++);
        ASSERT_EQ(Page()->GetOrCreateNode(name.c_str())->CopyFrom(EffectNode(command, params).Get()), kGOk);
    }
    [[nodiscard]] GResult Exec(const std::string& command, const Params& params, bool checkOnly = false) {
        // Each call gets a node of its own, because a command may write values into it that would
        // otherwise carry over to the next call.
        ref_ptr<IGCDBNode> node = EffectNode(command, params);
        return line.ExecEffectLine(node.Get(), Page(), checkOnly);
    }
    // The next page as the player makes it: no lines, the continual effects one page older.
    void NextPage() {
        ASSERT_EQ(Page()->RemoveNode("effect/line"), kGOk);
        IGCDBNode* continual = Page()->GetOrCreateNode("effect/continual");
        CDBChildIterator* it = continual->FirstChild();
        while (IGCDBNode* effect = continual->NextChild(it)) {
            // The entry itself stays and only its lifetime grows, which is how an effect carried
            // over differs from one added on this page.
            IGCDBDataLong* lifetime = effect->GetLongData("sys/lifetime");
            EXPECT_EQ(lifetime->SetValue(lifetime->GetValue() + 1), kGOk);
        }
        // The iterator goes back to the node that handed it out, once NextChild has returned null.
        ASSERT_EQ(continual->FreeChildIterator(it), kGOk);
    }

    ScEffectLine line{host};
    int lines = 0;
};

TEST_F(EffectLineTest, AMissingRequiredParameterFailsTheLineEvenWhenOnlyChecked) {
    struct Case {
        const char* command;
        Params params;
        const char* missing;
    };
    const Case cases[] = {
        {"se", {{"vol", "0"}}, "file"},
        {"se_auto_mute", {{"target_id", "bell"}}, "true_name"},
        {"yugami", {}, "id"},
        {"wait", {{"skip", "true"}}, "time"},
        {"macro", {}, "label"},
    };
    for (const Case& c : cases) {
        // The checking pass comes first, so it cannot lean on anything the real run left behind.
        // The errors are cleared for each pass, so each must report the missing name exactly once.
        for (const bool checkOnly : {true, false}) {
            host.errors.clear();
            EXPECT_EQ(Exec(c.command, c.params, checkOnly), kGFail) << c.command;
            EXPECT_EQ(host.errors, std::vector<std::string>{"パラメータ" + std::string(c.missing) + "が指定されていません"})
                << c.command;
        }
    }
    // Ten failed runs, five commands in two modes, have neither played a sound nor left a
    // continual effect.
    EXPECT_TRUE(se->sounds.empty());
    EXPECT_EQ(Page()->GetNode("effect/continual"), nullptr);
}

TEST_F(EffectLineTest, UnknownAndEmptyCommandsDoNothing) {
    // Both lines return kGOk, so a caller cannot tell an ignored line from one that ran.
    EXPECT_EQ(Exec("", {}), kGOk);
    EXPECT_EQ(Exec("fireworks", {{"x", "1"}}), kGOk);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(EffectLineTest, PageSettingsAreWrittenWithDefaultsAndNotWhenOnlyChecked) {
    struct Case {
        const char* command;
        Params params;
        std::vector<std::pair<const char*, int32_t>> longs;
    };
    // Each case uses paths of its own, since the checking pass expects them to be absent still. In
    // m_fade only fadein is given: 300 comes from the line, 700 and 0 are defaults.
    const Case cases[] = {
        {"text_effect", {}, {{"page_setting/text_effect/time", 150}}},
        {"text_speed", {{"time", "40"}}, {{"page_setting/text_speed/time", 40}}},
        {"m_fade", {{"fadein", "300"}},
         {{"page_setting/music_fade/fadein_time", 300}, {"page_setting/music_fade/fadeout_time", 700},
          {"page_setting/music_fade/volchange_time", 0}}},
        {"voice_volume", {{"vol", "-500"}}, {{"page_setting/voice_setting/volume", -500}}},
        {"hide", {}, {{"page_setting/window/hide", 1}}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Exec(c.command, c.params, true), kGOk);
        // FindData gives null for a missing value, so looking here does not create the value whose
        // absence is being checked.
        for (const auto& [path, value] : c.longs) EXPECT_EQ(Page()->FindData(path), nullptr) << path;
        ASSERT_EQ(Exec(c.command, c.params), kGOk);
        for (const auto& [path, value] : c.longs) EXPECT_EQ(FindCDBLong(Page(), path), value) << path;
    }
    // Left by the first case, whose line had no parameters: the effect's name has a default as
    // well as its time.
    EXPECT_EQ(FindCDBString(Page(), "page_setting/text_effect/name"), "fade");
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(EffectLineTest, ANonNumericValueIsReportedAndReadAsANumberAnyway) {
    for (const char* vol : {"", "loud"}) {
        host.errors.clear();
        // The line still succeeds: the error names the command and the raw text, and 0 is written
        // for both the empty text and "loud".
        EXPECT_EQ(Exec("voice_volume", {{"vol", vol}}), kGOk);
        EXPECT_EQ(host.errors,
                  std::vector<std::string>{"パラメータは、数値である必要があります(voice_volume=" + std::string(vol) + ")"});
        EXPECT_EQ(FindCDBLong(Page(), "page_setting/voice_setting/volume"), 0);
    }
}

TEST_F(EffectLineTest, SceneFadeWritesTheTransitionOfThePage) {
    struct Case {
        const char* nw;
        const char* wa;
        int32_t nonwait;
    };
    // The fade is waited for only with wa true and nw false. In the third case wa is true as well,
    // but nw overrides it.
    for (const Case& c : {Case{"false", "false", 1}, Case{"false", "true", 0}, Case{"true", "true", 1}}) {
        ASSERT_EQ(Exec("s_fade", {{"type", "rule"}, {"param", "rule=wipe&vague=16"}, {"nw", c.nw}, {"wa", c.wa}}),
                  kGOk);
        EXPECT_EQ(FindCDBLong(Page(), "page_setting/scene_fade/nonwait"), c.nonwait) << c.nw << c.wa;
    }
    EXPECT_EQ(FindCDBString(Page(), "page_setting/scene_fade/type"), "rule");
    // Neither time nor reload is in the line, so 700 and 1 are defaults. The param text was split
    // at "&" and "=" into separate entries, kept as strings: vague is "16", not a number.
    EXPECT_EQ(FindCDBLong(Page(), "page_setting/scene_fade/time"), 700);
    EXPECT_EQ(FindCDBLong(Page(), "page_setting/scene_fade/reload"), 1);
    EXPECT_EQ(FindCDBString(Page(), "page_setting/scene_fade/param/rule"), "wipe");
    EXPECT_EQ(FindCDBString(Page(), "page_setting/scene_fade/param/vague"), "16");
}

TEST_F(EffectLineTest, ABadSceneFadeTextIsReportedWithBothValuesAndChangesNothing) {
    // The text "rule" has no "=", so it cannot be split into a name and a value. The line fails
    // before a scene_fade node is made; the host gets the short message and the report adds the
    // fade's name and the text.
    EXPECT_EQ(Exec("s_fade", {{"name", "fade1"}, {"param", "rule"}}), kGFail);
    EXPECT_EQ(host.errors, std::vector<std::string>{"パラメータ解析エラー"});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Utf8(reports[0]), "パラメータ解析エラー(fade1 :rule)");
    EXPECT_EQ(Page()->GetNode("page_setting/scene_fade"), nullptr);
}

TEST_F(EffectLineTest, ShakeListsAreCheckedButTheShakeStillRuns) {
    // The x list has four elements, which is too many, and gives one error. The quote in y is
    // never closed and gives two: a general format error, then one with the value. The line still
    // returns kGOk and the shake is kept under its id.
    EXPECT_EQ(Exec("shake", {{"id", "quake"}, {"x", "1,2,3,4"}, {"y", "\"5"}}), kGOk);
    EXPECT_EQ(host.errors, (std::vector<std::string>{"パラメータの書式が異常です。要素が多すぎます(shake=1,2,3,4)",
                                                      "書式エラー", "パラメータの書式が異常です(shake=\"5)"}));
    EXPECT_NE(Page()->GetNode("effect/continual/quake"), nullptr);
}

TEST_F(EffectLineTest, AStandMoveThatCannotRunIsAScriptError) {
    // The manager has just been made and no stand was added, so the name in both cases matches
    // nothing.
    ref_ptr<GLibStandMng> stands(new GLibStandMng([] { return ref_ptr<GLibScLayer>(new GLibScLayer); }));
    host.stands = stands.Get();
    const struct {
        const char* stand;
        const char* pos;
        const char* error;
    } cases[] = {
        {"nobody", "0,0|10,10", "立ち絵の移動が指定できません(nobody:0,0|10,10)"},
        {"nobody", "", "立ち絵の移動が指定できません(nobody:)"},
    };
    for (const auto& c : cases) {
        host.errors.clear();
        // The status is kGOk, so the failure shows only in the error list. The message carries the
        // stand and the positions as written, even when the positions are empty.
        EXPECT_EQ(Exec("st_move", {{"char", c.stand}, {"pos", c.pos}}), kGOk);
        EXPECT_EQ(host.errors, std::vector<std::string>{c.error});
        EXPECT_FALSE(stands->IsMoving());
    }
    // The host outlives this test's local manager, so it is detached before the manager goes.
    host.stands = nullptr;
}

TEST_F(EffectLineTest, DistortionValuesAreWrittenIntoTheNode) {
    ref_ptr<IGCDBNode> node = EffectNode("yugami", {{"id", "wave"}, {"lx", "50"}});
    ASSERT_EQ(line.ExecEffectLine(node.Get(), Page(), false), kGOk);
    IGCDBNode* kept = Page()->GetNode("effect/continual/wave");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(FindCDBString(kept, "param/lx"), "50");
    // Only lx was in the line. The defaults of ly and fadeout_time are stored beside it as text,
    // so the kept node holds the complete set of values.
    EXPECT_EQ(FindCDBString(kept, "param/ly"), "100");
    EXPECT_EQ(FindCDBString(kept, "param/fadeout_time"), "0");
}

TEST_F(EffectLineTest, AOneShotSoundPlaysUnlessSkippingOrOutsideItsFolder) {
    ASSERT_EQ(Exec("se", {{"file", "bell.ogg"}, {"vol", "-800"}}), kGOk);
    ASSERT_EQ(se->sounds.size(), 1u);
    // The sound folder is put before the file name, and the first sound has the key 1.
    EXPECT_EQ(se->sounds[1].path, "se/bell.ogg");
    EXPECT_EQ(se->Volume(1), -800);
    // A path that leaves the folder and a high skip level both return kGOk without a sound, so the
    // count below is still 1.
    EXPECT_EQ(Exec("se", {{"file", "../bell.ogg"}}), kGOk);
    player->skipLevel = 3;
    EXPECT_EQ(Exec("se", {{"file", "bell.ogg"}}), kGOk);
    EXPECT_EQ(se->sounds.size(), 1u);
    EXPECT_EQ(line.GetContinualEffectCount(), 0u);
}

TEST_F(EffectLineTest, ContinualEffectsFollowThePages) {
    AddLine("se_loop", {{"file", "rain.ogg"}, {"id", "rain"}});
    ASSERT_EQ(line.StartPageEffects(Page()), kGOk);
    GLibScEffect* rain = line.FindContinualEffect("rain");
    ASSERT_NE(rain, nullptr) << "started in the same call";
    EXPECT_EQ(rain->GetBoundName(), "se_loop");
    EXPECT_EQ(rain->GetParent(), host.sprite.Get());
    // The single sound is counted after a frame, once the effect has had time to run.
    Frame();
    EXPECT_EQ(se->sounds.size(), 1u);

    // The line is gone from the new page; only the entry under effect/continual speaks for the
    // effect, and the same object must be found again rather than a restarted one.
    NextPage();
    ASSERT_EQ(line.StartPageEffects(Page()), kGOk);
    EXPECT_EQ(line.FindContinualEffect("rain"), rain) << "kept while listed";

    NextPage();
    // The id is the same but the line is new, so the running effect is replaced and a second sound
    // is opened.
    AddLine("se_loop", {{"file", "storm.ogg"}, {"id", "rain"}});
    ASSERT_EQ(line.StartPageEffects(Page()), kGOk);
    EXPECT_NE(line.FindContinualEffect("rain"), rain) << "added anew: a new effect";
    Frame();
    EXPECT_EQ(se->sounds.size(), 2u);

    NextPage();
    AddLine("stop", {{"id", "rain"}});
    ASSERT_EQ(line.StartPageEffects(Page()), kGOk);
    EXPECT_EQ(line.GetContinualEffectCount(), 0u) << "stopped in the same call";
}

TEST_F(EffectLineTest, SoundStopSetsTheFadeOutOnlyOfSounds) {
    AddLine("se_loop", {{"file", "rain.ogg"}, {"id", "rain"}});
    AddLine("shake", {{"id", "quake"}, {"x", "5,100"}});
    ASSERT_EQ(line.StartPageEffects(Page()), kGOk);
    // These frames let the loop begin to sound before it is stopped.
    Frame();
    Frame();
    NextPage();
    AddLine("se_stop", {{"id", "rain"}, {"fadeout", "100"}});
    AddLine("se_stop", {{"id", "quake"}, {"fadeout", "100"}});
    ASSERT_EQ(line.StartPageEffects(Page()), kGOk);
    // Both effects leave the list at once, the shake too, although the sound itself is still
    // fading out.
    EXPECT_EQ(line.GetContinualEffectCount(), 0u);
    Frame();
    Frame();
    // 101 ms is just past the 100 of the stop line and far short of 700, so silence here shows
    // which of the two times was used.
    Frame(101);
    Frame();
    EXPECT_FALSE(se->IsPlaying(1)) << "faded out over 100 ms, not the loop's own 700";
}

TEST_F(EffectLineTest, AMacroRunsOnThePreviousPageAndGetsItsArguments) {
    // Different texts on the two pages tell which of them the macro sees, and the mark shows
    // whether values already under macro_ref survive the call.
    ASSERT_EQ(player->GetPrevPageNode()->GetStringData("text/text")->SetString("before"), kGOk);
    ASSERT_EQ(Page()->GetStringData("text/text")->SetString("now"), kGOk);
    ASSERT_EQ(player->GetLocalCDB()->GetStringData("macro_ref/mark")->SetString("kept"), kGOk);
    ASSERT_EQ(Exec("macro", {{"label", "*flash"}, {"param", "red,3"}}), kGOk);
    EXPECT_EQ(player->macroLabel, "*flash");
    // The param text is split at the comma into two arguments, and the third one reads as empty.
    EXPECT_EQ(player->macroArgs[0], "red");
    EXPECT_EQ(player->macroArgs[1], "3");
    EXPECT_EQ(player->macroArgs[2], "");
    EXPECT_EQ(player->macroPageText, "before");
    EXPECT_EQ(FindCDBString(Page(), "text/text"), "now");
    // What the macro writes lands on the previous page; the current page keeps its own text, and
    // no page entry is left under macro_ref.
    EXPECT_EQ(FindCDBString(player->GetPrevPageNode(), "text/text"), "macro wrote this");
    EXPECT_EQ(FindCDBString(player->GetLocalCDB(), "macro_ref/mark"), "kept");
    EXPECT_EQ(player->GetLocalCDB()->GetNode("macro_ref/page"), nullptr);
}

}  // namespace
