#include "director/director/glib_sc_window.h"

#include "director_fixture.h"

namespace {

using director_test::DirectorFixture;

// A window whose commands last 100 ms, or end at once when skipped; it logs each step.
class TimedWindow : public GLibScWindow {
public:
    void Animate(int32_t elapsedMs) override {
        seen.push_back(elapsedMs);
        if (IsBusy() && (elapsedMs >= 100 || IsSkipping())) EndCommand();
    }
    std::vector<int32_t> seen;
};

class ScWindowTest : public DirectorFixture {
protected:
    template <class T>
    ref_ptr<T> Attach(T* window) {
        ref_ptr<T> held(window);
        EXPECT_EQ(root->AddChild(window, 0), kGOk);
        Frame();
        return held;
    }
};

TEST_F(ScWindowTest, PlainWindowFinishesInOneTurn) {
    ref_ptr<GLibScWindow> window = Attach(new GLibScWindow);
    EXPECT_EQ(window->GetFlags(), 0x5001u);
    EXPECT_EQ(window->GetCommand(), "");
    EXPECT_EQ(window->SetCommand("open"), kGOk);
    EXPECT_TRUE(window->IsBusy());
    EXPECT_EQ(window->GetCommand(), "open");
    Frame();
    EXPECT_FALSE(window->IsBusy());
    EXPECT_EQ(window->GetCommand(), "");
}

TEST_F(ScWindowTest, CommandsAreTimedFromTheirFirstFrame) {
    ref_ptr<TimedWindow> window = Attach(new TimedWindow);
    Frame(500);  // idle time does not count
    window->seen.clear();
    ASSERT_EQ(window->SetCommand("open"), kGOk);
    Frame(30);
    Frame(40);
    EXPECT_TRUE(window->IsBusy());
    // Replacing a running command is reported, and its timing goes on.
    ASSERT_EQ(window->SetCommand("close"), kGOk);
    EXPECT_EQ(reports.size(), 1u);
    Frame(40);
    EXPECT_TRUE(window->IsBusy());
    Frame(30);
    EXPECT_FALSE(window->IsBusy());
    EXPECT_EQ(window->seen, (std::vector<int32_t>{0, 40, 80, 110}));
}

TEST_F(ScWindowTest, SkipShortensACommandAndClearsWithTheNext) {
    ref_ptr<TimedWindow> window = Attach(new TimedWindow);
    window->SkipCommand(0);  // idle: only the flag
    ASSERT_EQ(window->SetCommand("open"), kGOk);
    Frame(10);
    EXPECT_TRUE(window->IsBusy());  // the new command cleared the flag
    window->SkipCommand(0);
    Frame(10);
    EXPECT_FALSE(window->IsBusy());
    EXPECT_TRUE(reports.empty());
}

}  // namespace
