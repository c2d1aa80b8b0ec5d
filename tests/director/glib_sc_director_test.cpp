/*
 * Plays small CSV stories on a director inside a scripted application and checks the layer tree,
 * the timing of pages and what is left after a quit. Each test works in the callback it hands to
 * RunDirector. Clicks and the quit are given their time before Play starts, because Play comes
 * back only when the story has ended. What happens while it runs is recorded by the hooks
 * beforePage and onText and checked afterwards.
 */
#include "director/director/glib_sc_director.h"

#include <gtest/gtest.h>

#include "director/director/glib_sc_director_manager_job.h"
#include "platform/virtual_keys.h"
#include "runtime/glib_root_job.h"
#include "scenario/cdb_read.h"
#include "scene/transitions/scene_fades.h"
#include "tests/director/sc_director_fixture.h"

namespace director_test {
namespace {

using runtime_testing::ScriptedApp;

class GLibScDirectorTest : public ScDirectorTest {
protected:
    // Two pages over two backgrounds of one colour each.
    void WriteTwoPageStory(const std::string& firstPageColumns = "") {
        // Each picture has one colour, so a single pixel of the "bg" layer tells which page's
        // background is showing.
        WritePicture("red.png", 8, 8, 0xFF0000);
        WritePicture("blue.png", 8, 8, 0x0000FF);
        WriteTable("_bg.csv", "%no%,%filename%\n1,red.png\n2,blue.png\n");
        // The background column holds a number from _bg.csv: page 20 has 1 and so shows red.png,
        // page 30 has 2 and shows blue.png.
        WriteTable("main.csv", "%line%,%seq%,%bg%,%text%\n10,@start,,\n20,,1" + firstPageColumns +
                                   ",one\n30,,2,two\n");
    }
};

TEST_F(GLibScDirectorTest, StartBuildsTheTreeAndStopTakesItDown) {
    RunDirector([&](ScriptedApp& app) {
        GLibSprite* root = scDirector->GetSprite();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetParent(), app.GetRootJob());
        EXPECT_TRUE(scDirector->IsRunning());
        // The number beside each name is the layer's key under the root sprite, not its index in
        // the registry.
        const std::vector<std::pair<const char*, int32_t>> layers = {{"bg", 0}, {"cg", 12}, {"ov", 15}};
        ASSERT_EQ(scDirector->GetLayerCount(), 3);
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_STREQ(scDirector->GetLayerName(i), layers[i].first);
            EXPECT_EQ(scDirector->GetLayer(i)->GetParent(), root);
            EXPECT_EQ(scDirector->GetLayer(i)->GetKey(), layers[i].second);
        }
        // An index past the end or below zero answers null, so callers can probe without checking
        // the count first.
        EXPECT_EQ(scDirector->GetLayer(3), nullptr);
        EXPECT_EQ(scDirector->GetLayerName(-1), nullptr);
        EXPECT_EQ(scDirector->text->GetParent(), root);
        EXPECT_EQ(scDirector->text->GetKey(), GLibScDirector::kTextWindowKey);

        // A name like a stand's is never looked up in the registry.
        ASSERT_EQ(scDirector->CreateLayer("stars", 20), kGOk);
        EXPECT_EQ(scDirector->FindLayer("stars"), nullptr);
        EXPECT_EQ(scDirector->FindLayer("st2"), nullptr);
        // The same name again replaces the layer; the old one leaves the tree.
        GLibScLayer* old = scDirector->FindLayer("bg");
        // Key 3 differs from the 0 that "bg" was built with, and the name alone decides which
        // layer is replaced.
        ASSERT_EQ(scDirector->CreateLayer("bg", 3), kGOk);
        EXPECT_NE(scDirector->FindLayer("bg"), old);
        app.Step();
        EXPECT_EQ(scDirector->FindLayer("bg")->GetParent(), root);

        ASSERT_EQ(scDirector->Stop(), kGOk);
        app.Step();
        // Stop drops "bg", "cg" and "ov", including the "bg" that was created again above. "stars"
        // is not one of these names, so it stays registered and moves up to index 0.
        EXPECT_STREQ(scDirector->GetLayerName(0), "stars");
        EXPECT_EQ(scDirector->GetLayerCount(), 1);
        EXPECT_FALSE(scDirector->IsRunning());
        EXPECT_FALSE(root->HasParent());
        // The director was running when the callback began, and it is handed back running.
        ASSERT_EQ(scDirector->Start(), kGOk);
    });
}

TEST_F(GLibScDirectorTest, TwoPagesShowTheirPlanesAndWaitForAClickEach) {
    WriteTwoPageStory();
    RunDirector([&](ScriptedApp&) {
        std::vector<uint32_t> starts;
        std::vector<uint32_t> shown;
        // The hook runs before the page's own background is in place, so each sample shows what
        // the previous page left: 0 before page one, red before page two. The blue of the last
        // page can therefore be checked only after Play.
        scDirector->beforePage = [&](TestDirector& d) {
            starts.push_back(h.Now());
            shown.push_back(LayerPixel(d.FindLayer("bg"), 4, 4));
        };
        // Both clicks count from this moment, so the bounds below hold whatever the clock read
        // before the run.
        const uint32_t t0 = h.Now();
        Click(win::VK_RETURN, t0 + 3000);
        Click(win::VK_RETURN, t0 + 6000);
        EXPECT_EQ(Play(), kGOk);
        ASSERT_EQ(starts.size(), 2u);
        // The second page came only with the first click, the run ended with the second.
        EXPECT_GE(starts[1], t0 + 3000);
        EXPECT_GE(h.Now(), t0 + 6000);
        EXPECT_EQ(shown, (std::vector<uint32_t>{0, 0xFF0000}));
        EXPECT_EQ(LayerPixel(scDirector->FindLayer("bg"), 4, 4), 0x0000FFu);
        EXPECT_EQ(scDirector->text->texts, (std::vector<std::string>{"one", "two"}));
        EXPECT_EQ(scDirector->text->cleared, 2);
        // The window is back in its place after each transition.
        EXPECT_EQ(scDirector->text->GetParent(), scDirector->GetSprite());
        EXPECT_FALSE(IsSceneFading());
    });
}

TEST_F(GLibScDirectorTest, AutoPlayAdvancesAfterTheTextsTime) {
    WriteTable("main.csv", "%line%,%seq%,%text%\n10,@start,\n20,,a\n");
    RunDirector([&](ScriptedApp&) {
        // A run starts with auto-play off.
        scDirector->beforePage = [&](TestDirector&) {
            // No click is scheduled in this test, so only auto-play can end the page.
            ASSERT_EQ(system->GetLongData("avg/auto_play/state")->SetValue(1), kGOk);
        };
        const uint32_t t0 = h.Now();
        EXPECT_EQ(Play(), kGOk);
        // One ASCII letter at speed 0 waits 1790 ms after the text is shown (the text
        // window fades in for 700 ms first).
        EXPECT_GE(h.Now() - t0, 1790u);
        // The upper limit is the text's 1790 ms, the window's 700 ms fade and 400 ms of slack,
        // 2890 ms in all. A page that waited twice would go past it.
        EXPECT_LT(h.Now() - t0, 1790u + 700u + 400u);
    });
}

TEST_F(GLibScDirectorTest, MessageSkipPassesReadPagesOnlyWhenOnlyReadOnesMayBeSkipped) {
    WriteTable("main.csv", "%line%,%seq%,%text%\n10,@start,\n20,,a\n");
    // The same one-page story runs under both settings, and the loop variable is also the expected
    // answer to whether the page waited for the click.
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly);
        RunDirector([&](ScriptedApp& app) {
            ASSERT_EQ(Config()->GetStringData("avg/message_skip")->SetString(readOnly ? "readonly" : "always"), kGOk);
            // Ctrl goes down and a frame passes before Play, so the key is already held when the
            // page comes.
            h.Key(win::VK_CONTROL, true, h.Now());
            app.Step();
            const uint32_t t0 = h.Now();
            // This click ends the run when the page may not be skipped. When it may, the run must
            // be over before these 5000 ms have passed.
            Click(win::VK_RETURN, t0 + 5000);
            EXPECT_EQ(Play(), kGOk);
            // An unread page under "readonly" waits for the click.
            EXPECT_EQ(h.Now() >= t0 + 5000, readOnly);
            // Ctrl is released again so that it is not still held when the next pass of the loop
            // begins.
            h.Key(win::VK_CONTROL, false, h.Now());
            app.Step();
        });
    }
}

TEST_F(GLibScDirectorTest, AQuitDuringATransitionPutsTheWindowBackAndStopsTheFader) {
    WriteTwoPageStory();
    bool raised = false;
    RunDirector([&](ScriptedApp& app) {
        // The first page's transition runs while the page waits, the window above it.
        scDirector->text->onText = [&] { raised = scDirector->text->GetParent() == app.GetRootJob(); };
        // The close comes 300 ms from now, while the first page's transition should still be
        // running; the raised flag confirms that the window had been moved by then.
        h.Close(h.Now() + 300);
        const GResult result = Play();
        // Reached only if Play returns. The quit is expected to leave the callback from inside
        // Play, which is why the checks stand after RunDirector.
        ADD_FAILURE() << "the quit did not leave the run, which returned " << result;
    });
    // Without this check the next ones would prove little: a window that was never moved to the
    // root job would also be found under the director's sprite.
    EXPECT_TRUE(raised);
    EXPECT_EQ(scDirector->text->GetParent(), scDirector->GetSprite());
    EXPECT_EQ(scDirector->text->GetKey(), GLibScDirector::kTextWindowKey);
    EXPECT_FALSE(IsSceneFading());
}

TEST_F(GLibScDirectorTest, AScriptErrorKeepsItsWholeText) {
    RunDirector([&](ScriptedApp&) {
        ASSERT_EQ(scDirector->Init(player.Get()), kGOk);
        // Longer than any fixed buffer, ending in a double-byte character.
        const std::string text = std::string(1500, 'a') + "\x82\xA0";
        // The long text goes in as an argument, so the format string is short and the length
        // appears only once it is expanded.
        scDirector->ScriptError("%s", text.c_str());
        ASSERT_EQ(scDirector->Term(), kGOk);
        const std::string logged = ErrorLog();
        // The bytes 0x82 0xA0 are あ in Shift_JIS. Finding that character right after the 1500
        // letters shows that the text was not cut and that its last two bytes were converted as a
        // pair.
        EXPECT_NE(logged.find(std::string(1500, 'a') + "あ"), std::string::npos) << logged.size();
    });
}

}  // namespace
}  // namespace director_test
