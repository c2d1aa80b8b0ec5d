#pragma once
// A scenario director driven headless: the test platform's application with the scene
// fader, a player on a story written by the test, and a director with windows that
// record what they were given.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "director/director/glib_sc_director.h"
#include "foundation/mem_stream.h"
#include "tests/scenario/app_scenario_fixture.h"

namespace director_test {

class RecordingTextWindow : public GLibScTextWindow {
public:
    void SetName(const char* name, const char*) override { this->name = name; }
    void SetText(const char* text) override {
        texts.push_back(text);
        if (onText) onText();
    }
    void ClearText() override { ++cleared; }
    void SetWaitCursorVisible(bool visible) override { cursor = visible; }
    bool IsWaitCursorVisible() override { return cursor; }
    bool CheckTextFits() override { return true; }
    bool CheckNameFits() override { return true; }

    std::string name;
    std::vector<std::string> texts;
    int32_t cleared = 0;
    bool cursor = false;
    std::function<void()> onText;
};

class DecidingMenuWindow : public GLibScMenuWindow {
public:
    [[nodiscard]] GResult SetMenu(IGCDBNode* menu) override {
        menu_ = ref_ptr<IGCDBNode>(menu);
        return kGOk;
    }
    bool IsDecided() override { return decided; }
    // Answers the menu with the item of that id, as a click on it does.
    void Choose(int32_t id) {
        EXPECT_EQ(menu_->GetLongData("result/id")->SetValue(id), kGOk);
        decided = true;
    }
    bool decided = false;
};

class TestDirector : public GLibScDirector {
public:
    [[nodiscard]] GResult BuildTextStyle() override { return kGOk; }
    // Counted; the engine's screen runs only when asked for.
    [[nodiscard]] GResult ShowHistory(IGCDBNode* history, int32_t reserved) override {
        ++histories;
        return engineHistory ? GLibScDirector::ShowHistory(history, reserved) : kGOk;
    }
    [[nodiscard]] GResult OnStart() override {
        EXPECT_EQ(GLibScDirector::OnStart(), kGOk);
        EXPECT_EQ(SetTextWindow(text.Get()), kGOk);
        EXPECT_EQ(SetMenuWindow(menu.Get()), kGOk);
        return kGOk;
    }
    GLIB_SC_SEQ_RESULT ShowPage() override {
        if (beforePage) beforePage(*this);
        return GLibScDirector::ShowPage();
    }

    ref_ptr<RecordingTextWindow> text{new RecordingTextWindow};
    ref_ptr<DecidingMenuWindow> menu{new DecidingMenuWindow};
    std::function<void(TestDirector&)> beforePage;
    int32_t histories = 0;
    bool engineHistory = false;
};

class ScDirectorTest : public AppScenarioTest {
protected:
    ScDirectorTest();
    ~ScDirectorTest() override;

    // Runs the application with the player and the director started around main.
    void RunDirector(const std::function<void(runtime_testing::ScriptedApp&)>& main);
    // Plays the story from its start label; the status of the run.
    [[nodiscard]] GResult Play();
    // A picture of one colour in the game folder's "pic/" folder.
    void WritePicture(const std::string& name, int32_t width, int32_t height, uint32_t colour);
    // A press and release of the key, starting at the clock time given.
    void Click(uint8_t vk, uint32_t at);
    // The script error log so far, in UTF-8.
    std::string ErrorLog();
    // The colour of a layer's content at a point of its picture (0 without one).
    static uint32_t LayerPixel(GLibScLayer* layer, int32_t x, int32_t y);

    ref_ptr<TestDirector> scDirector;
    ref_ptr<GLibMemStream> log{new GLibMemStream};
};

}  // namespace director_test
