// Sliders: values, snapping and the thumb, worked with the scripted mouse and keys.
#include "scene/widgets/glib_basic_slider.h"

#include <gtest/gtest.h>

#include "widget_fixture.h"

namespace {

using namespace widget_test;

// Checks a slider's value arithmetic by direct calls, and its grabs by scripted mouse and keys
// inside Play. The recording subclass logs notifications in order and gathers state bits, which a
// test clears just before the action it judges. The drag tests share one geometry, so pointer
// position, thumb position and value can be worked out from one another. Mouse and key grabs are
// held to the same outcomes: a normal end keeps the value, and a cancel restores the one from
// before the grab.
class LoggingSlider : public GLibBasicSlider {
public:
    using GLibBasicSlider::GLibBasicSlider;

    void OnValueChanged() override { log.push_back("changed"); }
    void OnGrab() override { log.push_back("grab"); }
    void OnRelease() override { log.push_back("release"); }
    void OnCancel() override { log.push_back("cancel"); }
    // The base handles the input first, so the state read afterwards is the one this input
    // produced. Or-ing it in keeps bits that a later call no longer reports.
    void OnInput(int32_t flags, IGMouse* mouse, IGInput* input) override {
        GLibBasicSlider::OnInput(flags, mouse, input);
        states |= GetState();
    }

    std::vector<std::string> log;
    uint32_t states = 0;  // every bit seen since the test last cleared it
};

using SliderTest = WidgetTest;

TEST_F(SliderTest, ValuesAreSnappedToTheStepAndHeldToTheRange) {
    const struct {
        const char* name;
        float min, max, step, set, value;
    } cases[] = {
        {"below half a step goes down", 0, 100, 10, 44, 40},
        {"half a step goes up", 0, 100, 10, 45, 50},
        {"past the maximum", 0, 100, 10, 150, 100},
        {"below the minimum", 0, 100, 10, -5, 0},
        {"a falling range snaps the same", 100, 0, 10, 34, 30},
        {"a step of 0 does not snap", 0, 100, 0, 44.5f, 44.5f},
        {"a step that does not divide the range snaps down near the maximum", 0, 25, 10, 24, 20},
        {"an inactive axis stays at its minimum", 5, 5, 1, 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ref_ptr<GLibBasicSlider> slider(new GLibBasicSlider(nullptr, nullptr, false));
        slider->SetRangeX(c.min, c.max, c.step);
        // Both axes get the same row, so neither can snap or clamp differently from the other.
        slider->SetRangeY(c.min, c.max, c.step);
        slider->SetValueX(c.set);
        slider->SetValueY(c.set);
        EXPECT_FLOAT_EQ(slider->GetValueX(), c.value);
        EXPECT_FLOAT_EQ(slider->GetValueY(), c.value);
    }
    // The int form takes a step of 0 as 1; the int value rounds halves away from zero.
    ref_ptr<GLibBasicSlider> slider(new GLibBasicSlider(nullptr, nullptr, false));
    slider->SetRangeX(-10, 10, 0);
    slider->SetValueX(3.4f);
    EXPECT_FLOAT_EQ(slider->GetValueX(), 3.0f);
    // The float form keeps a step of 0 as no snapping, so 2.5 reaches the integer rounding intact;
    // under the int form's step of 1 it would be snapped first.
    slider->SetRangeX(-10.0f, 10.0f, 0.0f);
    for (const auto& [set, rounded] : {std::pair{2.5f, 3}, {-2.5f, -3}, {2.4f, 2}, {-2.6f, -3}}) {
        slider->SetValueX(set);
        EXPECT_EQ(slider->GetIntValueX(), rounded) << set;
    }
}

TEST_F(SliderTest, WithABarTheSliderTakesTheBarsSizeAndWithoutOneItKeepsItsOwn) {
    ref_ptr<GLibBasicSlider> bare(new GLibBasicSlider(nullptr, nullptr, false));
    bare->SetSize(200, 12);
    EXPECT_EQ(bare->GetSize(), (GSize{200, 12}));
    ref_ptr<GLibBasicSlider> barred(new GLibBasicSlider(Face(120, 8).Get(), Face(10, 8).Get(), false));
    EXPECT_EQ(barred->GetSize(), (GSize{120, 8}));
    // The bar's size wins even over a size set after construction.
    barred->SetSize(200, 12);
    EXPECT_EQ(barred->GetSize(), (GSize{120, 8}));
}

// A slider at (100, 200), 240 x 10, whose 20-pixel thumb travels from x 20 to 220.
class SliderDragTest : public SliderTest {
public:
    // Slider coordinates are screen coordinates less (100, 200). The thumb's left edge has 200 -
    // 20 = 180 pixels of room, from x 20 to 200, and the range is spread over those.
    ref_ptr<LoggingSlider> MakeSlider(float min, float max, float step) {
        ref_ptr<LoggingSlider> s = Attach(new LoggingSlider(nullptr, Face(20, 10).Get(), false), 100, 200);
        s->SetSize(240, 10);
        const GRect travel{20, 0, 220, 10};
        s->SetMoveRect(&travel);
        s->SetRangeX(min, max, step);
        return s;
    }
};

TEST_F(SliderDragTest, TheThumbsCentreFollowsThePointerAndAReleaseOutsideKeepsTheValue) {
    Play([&] {
        ref_ptr<LoggingSlider> s = MakeSlider(0, 100, 0);
        Step(2);
        MoveTo(220, 205);  // x 120 on the slider
        MouseDown();
        // The 20-pixel thumb centres on x 120, so its left edge is at 110, and (110 - 20) / 180 of
        // the range gives 50.
        EXPECT_EQ(s->GetThumbPos().x, 110);
        EXPECT_FLOAT_EQ(s->GetValueX(), 50.0f);
        EXPECT_EQ(s->states & (kSliderGrabBegan | kSliderGrabbedByMouse | kSliderChanged),
                  kSliderGrabBegan | kSliderGrabbedByMouse | kSliderChanged);
        Step(2);
        EXPECT_EQ(At(100 + 115, 205), kOnFocus);  // grabbed: "focus|on"
        // Slider x 600 is far beyond the track, so the thumb stops with its left edge at 200, the
        // maximum.
        MoveTo(700, 400);
        EXPECT_FLOAT_EQ(s->GetValueX(), 100.0f);
        s->states = 0;
        MouseUp();
        EXPECT_FLOAT_EQ(s->GetValueX(), 100.0f);
        EXPECT_EQ(s->states & (kSliderGrabEnded | kSliderGrabCancelled), kSliderGrabEnded);
        // The press moves the value from 0 to 50 before the grab is announced, hence "changed"
        // ahead of "grab"; the second "changed" is the move to 100.
        EXPECT_EQ(s->log, (std::vector<std::string>{"changed", "grab", "changed", "release"}));
        EXPECT_EQ(Root()->GetFocusLock(), nullptr);
        Step(2);
        EXPECT_EQ(At(100 + 205, 205), kOff);  // the thumb at the far end, no longer focused
    });
}

TEST_F(SliderDragTest, ALostCaptureCancelsTheGrab) {
    Play([&] {
        ref_ptr<LoggingSlider> s = MakeSlider(0, 100, 10);
        s->SetValueX(30.0f);
        Step(2);
        MoveTo(220, 205);
        MouseDown();
        EXPECT_FLOAT_EQ(s->GetValueX(), 50.0f);
        LoseCapture();
        // The value goes back to the 30 held before the press, not to the 50 the press itself set.
        EXPECT_FLOAT_EQ(s->GetValueX(), 30.0f);
        // A cancel raises the ended bit as well, so the ended bit alone does not tell that the
        // value was kept.
        EXPECT_EQ(s->states & (kSliderGrabEnded | kSliderGrabCancelled), kSliderGrabEnded | kSliderGrabCancelled);
        EXPECT_EQ(s->log.back(), "cancel");
    });
}

TEST_F(SliderDragTest, AThumbThatFillsItsTrackDoesNotMove) {
    Play([&] {
        ref_ptr<LoggingSlider> s = MakeSlider(0, 100, 0);
        // The room left for the thumb is 0 pixels, then -10, so no pointer position can be turned
        // into a value by dividing by it.
        for (const GRect& travel : {GRect{20, 0, 40, 10}, GRect{20, 0, 30, 10}}) {
            s->SetMoveRect(&travel);  // exactly the thumb's width, then less
            s->SetValueX(100.0f);
            MoveTo(125, 205);
            MouseDown();
            MoveTo(0, 205);  // far to the left
            MouseUp();
            EXPECT_FLOAT_EQ(s->GetValueX(), 100.0f);
            // The expected left edge is 20 + 0 = 20 in the first round and 20 - 10 = 10 in the
            // second, where the thumb sticks out left of its track.
            EXPECT_EQ(s->GetThumbPos().x, travel.left + (travel.Width() - 20));
            MoveTo(0, 0);
        }
    });
}

TEST_F(SliderDragTest, DecideGrabsTheDirectionKeysStepAndCancelRestores) {
    Play([&] {
        ref_ptr<LoggingSlider> s = MakeSlider(0, 100, 2);
        const FocusLinks links;
        ASSERT_EQ(s->SetFocusLinks(&links), kGOk);
        s->SetValueX(40.0f);
        Step(2);
        ASSERT_EQ(s->SetFocus(), kGOk);
        Tap(win::VK_RETURN);
        Tap(win::VK_RIGHT);
        EXPECT_FLOAT_EQ(s->GetValueX(), 42.0f);
        KeyDown(win::VK_SHIFT);
        Tap(win::VK_RIGHT);  // Shift: five steps
        KeyUp(win::VK_SHIFT);
        EXPECT_FLOAT_EQ(s->GetValueX(), 52.0f);
        Tap(win::VK_LEFT);
        EXPECT_FLOAT_EQ(s->GetValueX(), 50.0f);
        s->states = 0;
        KeyDown(win::VK_ESCAPE);
        // Cancel acts on the key press, before the release, and undoes all the steps of the grab
        // at once: 42, 52 and 50 go back to 40.
        EXPECT_FLOAT_EQ(s->GetValueX(), 40.0f);
        EXPECT_EQ(s->states & (kSliderGrabEnded | kSliderGrabCancelled), kSliderGrabEnded | kSliderGrabCancelled);
        KeyUp(win::VK_ESCAPE);
        // Grabbed again, decide ends the grab and keeps the value.
        Tap(win::VK_RETURN);
        Tap(win::VK_RIGHT);
        s->states = 0;
        Tap(win::VK_RETURN);
        EXPECT_FLOAT_EQ(s->GetValueX(), 42.0f);
        EXPECT_EQ(s->states & (kSliderGrabEnded | kSliderGrabCancelled), kSliderGrabEnded);
        // On a falling range the left key raises the value.
        s->SetRangeX(100.0f, 0.0f, 10.0f);
        // 34 snaps to 30. Left steps towards the minimum end, which is 100 here, so one step of 10
        // gives 40.
        s->SetValueX(34.0f);
        Tap(win::VK_RETURN);
        Tap(win::VK_LEFT);
        EXPECT_FLOAT_EQ(s->GetValueX(), 40.0f);
        Tap(win::VK_RETURN);
        // A lock left behind by any of the three key grabs would still show here.
        EXPECT_EQ(Root()->GetFocusLock(), nullptr);
    });
}

}  // namespace
