#pragma once
#include <array>
#include <cstdint>

#include "foundation/cdb_data.h"
#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "game/toolbar/avg_autoplay_win.h"
#include "game/toolbar/avg_history_win.h"
#include "game/toolbar/avg_tool_bar_button.h"
#include "game/toolbar/toolbar_tips.h"
#include "imaging/geometry.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/widgets/glib_basic_slider.h"
#include "scene/widgets/glib_ui_sprite.h"

class IGScPlayer;

// The strip of buttons that slides in at the bottom (or top) edge of the screen while
// the pointer is near it during play, and out again 500 ms after the pointer left it,
// unless it is pinned. Its buttons and F1 to F12 post the player's named requests (system
// menu, save, load, quick save and load, history, stop, auto-play, skip to the next
// choice); the sound toggle, the volume buttons and slider and the pin only write the
// global settings. While auto-play runs, and while the history screen runs, it shows
// their small windows beside it.
class AvgToolBar : public GLibUISprite {
public:
    enum Button : int32_t {
        kSystem = 0,
        kSound = 1,
        kVolumeDown = 2,
        kVolumeUp = 3,
        kSave = 4,
        kLoad = 5,
        kQuickSave = 6,
        kQuickLoad = 7,
        kHistory = 8,
        kStop = 9,
        kAutoplay = 10,
        kSkip = 11,
        kPin = 12,
        kButtonCount = 13,
    };
    enum ShowState : int32_t { kHidden = 0, kSlidingIn = 1, kShown = 2, kSlidingOut = 3 };
    static constexpr int32_t kSlideInMs = 200;
    static constexpr int32_t kSlideOutMs = 300;
    static constexpr int32_t kHideDelayMs = 500;
    static constexpr int32_t kMinVolume = -10;

    // Reads the position and the pin from the player's global settings; starts hidden.
    explicit AvgToolBar(IGScPlayer* player);

    void Process() override;

    bool IsAtBottom() const { return atBottom_; }
    int32_t GetShowState() const { return showTimer_.GetState(); }
    GPoint GetShownPos() const { return shown_; }
    GPoint GetHiddenPos() const { return hidden_; }
    GLibBasicButton* GetButton(int32_t index) { return buttons_[size_t(index)].Get(); }
    GLibBasicSlider* GetSlider() { return slider_.Get(); }
    AvgAutoplayWin* GetAutoplayWindow() { return autoplayWin_.Get(); }
    AvgHistoryWin* GetHistoryWindow() { return historyWin_.Get(); }
    ToolbarTips* GetTips() { return tips_.Get(); }

private:
    struct Conditions {
        bool autoplay;
        bool skipping;
        bool history;
        bool memory;
    };

    Conditions ReadConditions();
    void EnableButtons(const Conditions& now);
    void ActOnButtons(const Conditions& now);
    void StepVolume(int32_t delta);
    void FollowSlider();
    void FunctionKeys();
    void StepShowState(bool forceHide);
    void Enter(ShowState state) { showTimer_.Set(0, state); }
    void LockButtons(bool lock);
    bool PointerNear(int32_t margin);
    void PlaceBar(int32_t x, int32_t y) { SetPos(float(x), float(y)); }
    // Opens the window beside the toolbar while wanted, closes it otherwise.
    void FollowWindow(ToolbarSideWindow* window, bool wanted, bool closeWhileOpening);
    void Post(const char* request, const char* param = nullptr);
    IGCDBNode* Global();

    IGScPlayer* player_;
    bool atBottom_ = true;
    GPoint shown_{};
    GPoint hidden_{};
    GPoint barOrigin_{};
    bool pinned_ = false;
    ref_ptr<GLibSpriteBg> bar_;
    GLibTimeCounter showTimer_;
    GLibTimeCounter hideTimer_;
    std::array<ref_ptr<AvgToolBarButton>, kButtonCount> buttons_;
    ref_ptr<AvgAutoplayWin> autoplayWin_;
    ref_ptr<AvgHistoryWin> historyWin_;
    ref_ptr<GLibBasicSlider> slider_;
    int32_t volume_ = 0;
    ref_ptr<IGCDBDataLong> autoplayState_;
    ref_ptr<IGCDBDataLong> quickSaved_;
    ref_ptr<ToolbarTips> tips_;
};
