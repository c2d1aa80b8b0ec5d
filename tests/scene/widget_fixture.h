#pragma once
// The widget tests run the widgets in the headless application: the real input and mouse
// services read keys, clicks and wheel turns scripted on the test platform, the counter
// follows the test clock (5 ms a frame while active), and every frame is drawn into the
// display's 800 x 600 target, whose pixels the tests read.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "kernels/kernel_library.h"
#include "platform/virtual_keys.h"
#include "runtime/testing/app_harness.h"
#include "scene/sprites/glib_sprite_pattern.h"
#include "tests/support/input_live.h"
#include "scene_fixture.h"

namespace platform {
// Points and sizes in failure messages.
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }
}  // namespace platform

namespace widget_test {

// Cell colours of the parts pictures, in pattern order: off, on, off with focus, on with
// focus, disabled, disabled and on.
constexpr uint32_t kOff = 0xC00000;
constexpr uint32_t kOn = 0x00C000;
constexpr uint32_t kOffFocus = 0x0000C0;
constexpr uint32_t kOnFocus = 0xC0C000;
constexpr uint32_t kDisable = 0x606060;
constexpr uint32_t kDisableOn = 0xE0E0E0;

// A case's sentence as a test name: its words run together, each capitalised.
inline std::string TestName(const std::string& sentence) {
    std::string name;
    bool capital = true;
    for (const char c : sentence) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            capital = true;
            continue;
        }
        name += capital ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        capital = false;
    }
    return name;
}

class WidgetTest : public ::testing::Test, public scene_test::ScenePictures {
public:
    WidgetTest() { RegisterAdditionalKernels(); }

    // Runs the body inside the application once its keys are live.
    void Play(const std::function<void()>& body) {
        h.Run([&](runtime_testing::ScriptedApp& app) {
            app_ = &app;
            brovel_test::MakeInputLive(h, app);
            body();
        });
    }

    GLibRootJob* Root() { return app_->GetRootJob(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app_->Step();
    }
    // Scripted events reach the widgets in the second frame: the first frame's message
    // pump takes them, the second frame reads them.
    void Deliver() { Step(2); }
    void KeyDown(uint8_t vk) {
        h.Key(vk, true, h.Now());
        Deliver();
    }
    void KeyUp(uint8_t vk) {
        h.Key(vk, false, h.Now());
        Deliver();
    }
    // Down in one frame, up in a later one.
    void Tap(uint8_t vk) {
        KeyDown(vk);
        KeyUp(vk);
    }
    // The cursor moves at once: the next frame sees the movement.
    void MoveTo(int32_t x, int32_t y) {
        h.MoveMouse(x, y);
        Deliver();
    }
    void MouseDown() {
        h.Button(platform::InputEvent::kLeft, true, h.Now());
        Deliver();
    }
    void MouseUp() {
        h.Button(platform::InputEvent::kLeft, false, h.Now());
        Deliver();
    }
    // Down and up between two frames: one frame sees both.
    void Click() {
        h.Button(platform::InputEvent::kLeft, true, h.Now());
        h.Button(platform::InputEvent::kLeft, false, h.Now());
        Deliver();
    }
    // The window loses the system's focus, and with it the mouse capture.
    void LoseCapture() {
        h.Focus(false, h.Now());
        Deliver();
    }
    void Wheel(int32_t notches) {
        h.Wheel(notches, h.Now());
        Deliver();
    }

    // The drawn frame's colour at a pixel.
    uint32_t At(int32_t x, int32_t y) { return Root()->GetDrawTarget()->GetBg()->GetLines()[y][x] & 0xFFFFFF; }

    // A pattern sprite over a strip of the six cells, each w by h.
    static ref_ptr<GLibSpritePattern> Face(int32_t w, int32_t h) {
        const int32_t indices[GLibSpritePattern::kIndexCount] = {0, 1, 2, 3, 4, 5};
        return ref_ptr<GLibSpritePattern>(
            new GLibSpritePattern(Strip(w, h, {kOff, kOn, kOffFocus, kOnFocus, kDisable, kDisableOn}).Get(), 0, indices));
    }
    // A new sprite under the root job (or the parent), held by the test.
    template <class T>
    ref_ptr<T> Attach(T* sprite, float x, float y, int32_t key = 0, GLibJob* parent = nullptr) {
        ref_ptr<T> held(sprite);
        sprite->SetPos(x, y);
        EXPECT_EQ((parent ? parent : Root())->AddChild(sprite, key), kGOk);
        return held;
    }

    // Made before the harness, so that its manager registers the sprites' classes.
    scene_test::SceneClassRegistration registration_;
    runtime_testing::AppHarness h;
    runtime_testing::ScriptedApp* app_ = nullptr;
};

}  // namespace widget_test
