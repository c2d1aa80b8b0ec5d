#pragma once
// Shared pieces of the runtime tests: the engine's manager with the classes the runtime
// creates, a test platform, recorded error reports, small test sprites and input devices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "imaging/glib_bg.h"
#include "platform/testing/test_platform.h"
#include "runtime/glib_draw_target_2d.h"
#include "runtime/glib_root_job.h"
#include "runtime/glib_sprite_base.h"
#include "runtime/glib_window.h"
#include "runtime/ig_input.h"
#include "runtime/ig_mouse.h"

namespace runtime_test {

// What a display on the SDL platform makes by class: its images, draw target, window and
// root job.
inline void RegisterDisplayClasses() {
    // Needs a manager in place, such as the one in RuntimeEnvironment. That class registers the
    // first two of these classes itself, so after it RegisterFactory is expected to return kGOk
    // for them a second time.
    IGInterfaceMng* mng = GetInterfaceMng();
    EXPECT_EQ(mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>), kGOk);
    EXPECT_EQ(mng->RegisterFactory(kClassGLibDrawTarget2D, new GLibFactory<GLibDrawTarget2D>), kGOk);
    EXPECT_EQ(mng->RegisterFactory(kClassGLibWindow, new GLibFactory<GLibWindow>), kGOk);
    EXPECT_EQ(mng->RegisterFactory(kClassGLibRootJob, new GLibFactory<GLibRootJob>), kGOk);
}

// The manager with the image and draw-target classes, the test platform, and error
// reports collected instead of shown.
class RuntimeEnvironment {
public:
    RuntimeEnvironment() {
        EXPECT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>), kGOk);
        EXPECT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibDrawTarget2D, new GLibFactory<GLibDrawTarget2D>), kGOk);
        // The handler captures this object, so the environment must not be moved or copied while
        // it is installed. Returning true answers the report without showing anything.
        SetMessageBoxHandler([this](const std::string& text, const std::string&, MessageBoxKind) {
            reports.push_back(text);
            return true;
        });
    }
    // The destructor body runs before the members are destroyed, so the handler is gone before the
    // list it writes to.
    ~RuntimeEnvironment() { SetMessageBoxHandler(nullptr); }

    // Declared first, so it is built before the platform and before the constructor body registers
    // classes, and it is destroyed last.
    GLibInterfaceMng manager;
    platform::TestPlatform platform;
    std::vector<std::string> reports;
};

// A sprite that places itself at (x, y) plus its parent's position, w by h, and records
// what the root job asks of it.
class TestSprite : public GLibSpriteBase {
public:
    // Without a log the sprite still counts and records in its fields, but writes no events. A log
    // that is given is borrowed and must outlive the sprite.
    explicit TestSprite(std::string name, uint32_t flags = kJobSprite | kJobDrawable, std::vector<std::string>* log = nullptr)
        : name_(std::move(name)), log_(log) {
        SetFlags(flags);
    }

    // Only the wanted place is set. The world state, and with it HitTest, follows at the next
    // ComposeWorld.
    void Place(float px, float py, int32_t pw, int32_t ph) {
        x = px, y = py, w = pw, h = ph;
    }

    const GLibDrawState* GetWorld() override { return &world_; }
    const GLibDrawState* GetPrevWorld() override { return &prev_; }
    // Builds the new state from the test's fields and the parent, then reports whether it differs
    // from the last one. A null parent means no offset and no inherited hiding. With x at 5 under
    // a parent at 100, the world x is 105.
    bool ComposeWorld(const GLibDrawState* parent, IGDrawTarget* target) override {
        GLibDrawState next;
        next.target = target;
        // A hidden parent hides the sprite whatever its own flag says.
        next.visible = visible && (!parent || parent->visible);
        next.x = x + (parent ? parent->x : 0);
        next.y = y + (parent ? parent->y : 0);
        next.width = w;
        next.height = h;
        next.interfaceState = inputLock;
        next.transformed = transformed;
        for (int i = 0; i < 4; ++i) next.corners[i] = corners[i];
        // Target, visibility, position, size and input lock decide the result. The transformed
        // flag and the corners are passed on in the state but do not count as a change here.
        const bool changed = next.target != world_.target || next.visible != world_.visible || next.x != world_.x ||
                             next.y != world_.y || next.width != world_.width || next.height != world_.height ||
                             next.interfaceState != world_.interfaceState;
        // The old state has to be saved before it is overwritten. This happens on every call, so
        // after two composes with equal fields the previous and current states match.
        prev_ = world_;
        world_ = next;
        ++composed;
        return changed;
    }
    // The right and bottom edges are outside: at x 10 with width 20, points 10 to 29 hit and 30
    // misses. The test uses the composed rectangle and ignores visibility and corners.
    bool HitTest(const GPoint& p) override {
        return p.x >= world_.x && p.x < world_.x + world_.width && p.y >= world_.y && p.y < world_.y + world_.height;
    }
    void BeginDraw() override { Log("begin"); }
    void Draw(IGBg*, const GLibDrawState&, const GRect& rect) override {
        // One entry is added per call, so a sprite drawn in several pieces leaves several
        // rectangles, in drawing order.
        drawnRects.push_back(rect);
        Log("draw");
    }
    void EndDraw() override { Log("end"); }
    void OnRemove(bool reset) override { Log(reset ? "remove-reset" : "remove"); }
    IGDrawTarget* GetLayerTarget() override { return layerTarget.Get(); }
    void SetSourceTarget(IGDrawTarget* target) override { sourceTarget = target; }
    void SetSourceDirtyRects(IGMultiRects* rects) override {
        // Just the pointer is kept, without a reference, so a test may compare it but should read
        // through it only while the owner lives. The counter rises even if the same pointer is
        // given again.
        sourceRects = rects;
        ++sourceRectCalls;
    }
    // As an effect would: its layer's areas are done once drawn.
    void OnLayerDrawn() override {
        if (layerTarget) layerTarget->GetDirtyRects()->Clear();
        Log("layer-drawn");
    }
    // Null means the sprite takes no part in focus movement by links; filling in links has no
    // effect until hasLinks is set.
    const FocusLinks* GetFocusLinks() override { return hasLinks ? &links : nullptr; }
    void OnInput(int32_t lock, IGMouse*, IGInput* input) override {
        // The input pointer is reduced to whether there was one, so the record stays valid after
        // the call.
        inputs.push_back({lock, input != nullptr});
        Log("input");
    }
    void OnSetFocus() override { Log("focus"); }
    void OnKillFocus() override { Log("kill-focus"); }
    void Process() override {
        // The check is needed because calling an empty std::function throws. A test can use the
        // hook to change things in the middle of processing.
        if (onProcess) onProcess();
    }
    void Terminate() override { Log("terminate"); }

    void Log(const std::string& what) {
        if (log_) log_->push_back(name_ + ":" + what);
    }

    float x = 0, y = 0;
    int32_t w = 0, h = 0;
    bool visible = true;
    int32_t inputLock = 0;
    bool transformed = false;
    GPointF corners[4];
    bool hasLinks = false;
    FocusLinks links;
    // This one is a counted reference, unlike the source pointers below, so the sprite keeps its
    // layer target alive.
    ref_ptr<IGDrawTarget> layerTarget;
    IGDrawTarget* sourceTarget = nullptr;
    IGMultiRects* sourceRects = nullptr;
    int sourceRectCalls = 0;
    int composed = 0;
    std::vector<GRect> drawnRects;
    struct Input {
        int32_t lock;
        bool withInput;
    };
    std::vector<Input> inputs;
    std::function<void()> onProcess;

private:
    std::string name_;
    std::vector<std::string>* log_;
    GLibDrawState world_;
    GLibDrawState prev_;
};

// A mouse the test moves by hand.
class TestMouse : public GLibUnknown<IGMouse> {
public:
    [[nodiscard]] GResult Init(IGWindow*) override { return kGOk; }
    bool SetCursorObject(void*) override { return true; }
    void SetEnabled(bool) override {}
    bool GetFlag2() override { return false; }
    bool IsEnabled() override { return true; }
    [[nodiscard]] GResult SetPos(int32_t, int32_t, bool) override { return kGOk; }
    void DisableButtons() override {}
    // Only button 0 can be pressed; other buttons read as 0.
    uint32_t GetButton(int32_t button) override { return button == 0 ? leftButton : 0; }
    int32_t GetWheel() override { return 0; }
    const GPoint* GetPos() override { return &pos; }
    bool IsMoved() override { return moved; }
    void ForceMoved() override {}
    void SetAutoHideTime(int32_t) override {}
    void ResetAutoHide() override { ++autoHideResets; }
    // Nothing is reset here, so position, moved flag and button stay as the test set them until it
    // changes them.
    [[nodiscard]] GResult Update(bool) override { return kGOk; }
    void ClearScreenMapping() override {}
    void SetScreenMapping(const GRect& s, const GRect& v) override {
        screen = s;
        view = v;
    }

    // Starts far outside sprites placed at ordinary positive positions, so nothing is under the
    // mouse until a test moves it.
    GPoint pos{-1000, -1000};
    bool moved = false;
    uint32_t leftButton = 0;
    int autoHideResets = 0;
    GRect screen, view;
};

// An input whose action states the test sets.
class TestInput : public GLibUnknown<IGInput> {
public:
    [[nodiscard]] GResult Init(IGWindow*) override { return kGOk; }
    [[nodiscard]] GResult ClearActions() override { return kGOk; }
    [[nodiscard]] GResult RemoveAction(uint32_t) override { return kGOk; }
    [[nodiscard]] GResult SetDefaultActions() override { return kGOk; }
    [[nodiscard]] GResult SetRepeat(uint32_t, bool) override { return kGOk; }
    [[nodiscard]] GResult AddKey(uint32_t, uint32_t) override { return kGOk; }
    [[nodiscard]] GResult SetRepeatTiming(uint32_t, uint32_t) override { return kGOk; }
    // Records the query and answers with a non-zero state for the pressed action alone. Action ids
    // should be non-zero, because 0 in pressed means none and would match an id of 0.
    uint32_t GetState(uint32_t id) override {
        reads.push_back(id);
        return id == pressed ? 0x111u : 0u;
    }
    // Unlike GetState, this leaves no entry in reads.
    bool IsTriggered(uint32_t id) override { return id == pressed; }
    uint32_t GetHoldTime(uint32_t) override { return 0; }
    bool AnyKeyPressed() override { return pressed != 0; }
    bool AnyKeyActive() override { return pressed != 0; }
    [[nodiscard]] GResult SetState(uint32_t, uint32_t) override { return kGOk; }
    const GPoint* GetMousePos() override { return &origin_; }
    bool IsMouseMoved() override { return false; }
    void Suppress() override {}
    bool IsSuppressed() override { return false; }
    // Polling does not clear pressed, so an action stays triggered over further frames until the
    // test sets it back to 0.
    [[nodiscard]] GResult Poll(bool) override { return kGOk; }
    bool HasKey(uint32_t, uint32_t) override { return false; }

    uint32_t pressed = 0;  // the one action triggered this frame, 0 for none
    // Ids in the order they were asked for through GetState, repeats included; a test clears the
    // list itself between steps.
    std::vector<uint32_t> reads;

private:
    GPoint origin_;
};

}  // namespace runtime_test
