/*
 * Runs the whole toolbar from Process: it takes a snapshot of the player's state, enables the
 * buttons by it, turns presses and function keys into requests or settings, and then moves the
 * bar. The order matters, because the function keys test the enabled states set just before.
 * Buttons, slider, tips and side windows are children of the toolbar and so move with it. The
 * sound button and the slider are set again from the global settings on each call, so they follow
 * changes made elsewhere.
 */
#include "game/toolbar/avg_tool_bar.h"

#include <algorithm>
#include <cstring>

#include "foundation/easing.h"
#include "foundation/error_report.h"
#include "ui/parts/app_services.h"
#include "ui/parts/avg_pattern_sprite.h"
#include "ui/parts/interface_picture.h"
#include "game/requests/quick_save_file.h"
#include "game/toolbar/toolbar_pictures.h"
#include "platform/virtual_keys.h"
#include "scenario/cdb_read.h"
#include "scenario/ig_sc_player.h"
#include "scene/sprites/glib_sprite_pattern.h"

namespace {

// The wider margin for leaving keeps the bar from flickering at the border: a pointer 15 pixels
// above the bar's place does not call it in, but holds it once it is shown.
constexpr int32_t kNearMargin = 10;
constexpr int32_t kAwayMargin = 20;
constexpr int32_t kSkipToChoiceLevel = 5;
constexpr int32_t kTipsKey = 100;
// Function keys go to buttons by index, F1 to button 0 up to F12 to button 11, so the pin has no
// key. Reordering the Button values would move the keys too.
constexpr int32_t kFunctionKeyCount = 12;
constexpr const char* kMute = "config/volume/mute";
constexpr const char* kMaster = "config/volume/master";
constexpr const char* kPosition = "/config/screen/toolbar_position";
constexpr const char* kFix = "/config/screen/toolbar_fix";

// Stored settings have used both words for the top edge; anything else is the bottom.
bool PositionIsTop(const std::string& position) { return position == "up" || position == "top"; }

}  // namespace

// Reads the layout picture for places and builds the parts relative to the bar's own rectangle,
// since the toolbar is later moved as one piece.
AvgToolBar::AvgToolBar(IGScPlayer* player) : player_(player) {
    SetFlags(0x5001);
    ref_ptr<IGBg> layout = LoadInterfacePicture(kToolbarLayoutPicture);
    atBottom_ = !PositionIsTop(FindCDBString(Global(), kPosition));
    pinned_ = FindCDBString(Global(), kFix) == "fix";

    const GRect bar = RequiredLayerRect(layout.Get(), "%bar", atBottom_ ? 0 : 1);
    barOrigin_ = GPoint{bar.left, bar.top};
    // Both places share the same x, so the slide is purely vertical. A bottom bar from 560 to 600
    // hides at y 600; a top bar from 0 to 40 hides at 2 * 0 - 40 = -40.
    shown_ = barOrigin_;
    // One toolbar height further out than the shown place.
    hidden_ = atBottom_ ? GPoint{bar.left, bar.bottom} : GPoint{bar.left, 2 * bar.top - bar.bottom};
    bar_ = NewSpriteBg();
    if (bar_) {
        (void)bar_->SetImage(LoadInterfacePicture(kToolbarBarPicture).Get());  // infallible
        (void)bar_->SetPattern(atBottom_ ? 0 : 1);  // best-effort
        bar_->SetPos(0, 0);
        (void)AddChild(bar_.Get(), 0);  // infallible
    }

    ref_ptr<IGBg> pictures = LoadInterfacePicture(kToolbarButtonsPicture);
    for (int32_t i = 0; i < kButtonCount; ++i) {
        ref_ptr<AvgToolBarButton> button(new AvgToolBarButton(pictures.Get(), i));
        const GRect place = RequiredLayerRect(layout.Get(), "%f_btn", i);
        button->SetPos(float(place.left - bar.left), float(place.top - bar.top));
        // The button grows away from the screen's edge.
        const GSize size = button->GetSize();
        button->SetCenter(float(size.width / 2), atBottom_ ? float(size.height) : 0.0f, 0);
        (void)AddChild(button.Get(), 0);  // infallible
        (void)button->SetTip(FormatToString("toolbar:%d", int(i)).c_str());  // infallible
        buttons_[size_t(i)] = button;
    }
    (void)buttons_[kSound]->SetMode(kButtonToggle, false);  // infallible
    (void)buttons_[kPin]->SetMode(kButtonToggle, false);  // infallible
    if (pinned_) buttons_[kPin]->SetOn(true);

    const int32_t allCellZero[GLibSpritePattern::kIndexCount] = {0, 0, 0, 0, 0, 0};
    ref_ptr<GLibSpritePattern> track(
        new GLibSpritePattern(LoadInterfacePicture(kToolbarSliderBarPicture).Get(), 0, allCellZero));
    ref_ptr<AvgPatternSprite> thumb(new AvgPatternSprite(LoadInterfacePicture(kToolbarThumbPicture).Get(), 0, true));
    slider_ = ref_ptr<GLibBasicSlider>(new GLibBasicSlider(track.Get(), thumb.Get(), false));
    (void)AddChild(slider_.Get(), 0);  // infallible
    const GRect volume = RequiredLayerRect(layout.Get(), "%volume");
    slider_->SetPos(float(volume.left - bar.left), float(volume.top - bar.top));
    // The slider uses the same scale as the stored master level, -10 to 0, so values pass between
    // them without conversion.
    slider_->SetRangeX(kMinVolume, 0, 0);
    volume_ = slider_->GetIntValueX();

    // Keeps the bar from being drawn before the first StepShowState call has moved it to its
    // hidden place.
    SetVisible(false);
    showTimer_.Set(0, kHidden);
    hideTimer_.Set(0, 0);
    tips_ = ref_ptr<ToolbarTips>(new ToolbarTips);
    (void)AddChild(tips_.Get(), kTipsKey);  // infallible
}

IGCDBNode* AvgToolBar::Global() { return player_ ? player_->GetGlobalCDB() : nullptr; }

void AvgToolBar::Post(const char* request, const char* param) {
    if (player_) (void)player_->PostRequest(request, param);  // infallible
}

// Without a player all conditions are false. The two data items are fetched on the first call that
// has a player and then kept, so later calls just read their present values.
AvgToolBar::Conditions AvgToolBar::ReadConditions() {
    if (player_ && !autoplayState_) autoplayState_ = player_->GetSystemCDB()->GetLongData("avg/auto_play/state");
    if (player_ && !quickSaved_) quickSaved_ = Global()->GetLongData(kQuickSavedMark);
    Conditions now{};
    if (!player_) return now;
    now.autoplay = autoplayState_->GetValue() == 1;
    // Lower levels do not count as skipping here: level 4 is ignored, 5 and above enable the stop
    // button.
    now.skipping = player_->GetSkipLevel() >= kSkipToChoiceLevel;
    now.history = FindCDBLong(player_->GetLocalCDB(), "/system/history/active") != 0;
    now.memory = player_->GetFlag("%memory%") != 0;
    return now;
}

// The history screen shuts all the request buttons except stop, while "%memory%" shuts just the
// four for saving and loading. Quick load also needs the mark of an existing quick save. Sound,
// volume and pin are left alone.
void AvgToolBar::EnableButtons(const Conditions& now) {
    const bool storing = !now.history && !now.memory;
    (void)buttons_[kSystem]->Enable(!now.history);  // infallible
    (void)buttons_[kSave]->Enable(storing);  // infallible
    (void)buttons_[kLoad]->Enable(storing);  // infallible
    (void)buttons_[kQuickSave]->Enable(storing);  // infallible
    (void)buttons_[kQuickLoad]->Enable(storing && quickSaved_ && quickSaved_->GetValue() == 1);  // infallible
    (void)buttons_[kHistory]->Enable(!now.history);  // infallible
    (void)buttons_[kStop]->Enable(now.autoplay || now.skipping);  // infallible
    (void)buttons_[kAutoplay]->Enable(!now.history && !now.autoplay);  // infallible
    (void)buttons_[kSkip]->Enable(!now.history);  // infallible
}

void AvgToolBar::StepVolume(int32_t delta) {
    IGCDBNode* global = Global();
    if (!global) return;
    // While muted the slider stands at kMinVolume, so its value would lose the real level: muted
    // with a stored -4, a step up must give -3, not -9.
    int32_t value = slider_->GetIntValueX();
    // While muted, a step starts from the stored level and brings the sound back.
    if (FindCDBLong(global, kMute) == 1) {
        value = FindCDBLong(global, kMaster);
        (void)global->GetLongData(kMute)->SetValue(0);  // infallible
    }
    value = std::clamp(value + delta, kMinVolume, 0);
    // Updated together with the slider, so that FollowSlider does not take this step for a drag by
    // the user.
    volume_ = value;
    slider_->SetValueX(value);
    (void)global->GetLongData(kMaster)->SetValue(value);  // infallible
}

// Works in both directions: a drag by the user is written to the settings and ends the mute, and
// otherwise the settings place the slider.
void AvgToolBar::FollowSlider() {
    IGCDBNode* global = Global();
    if (!global) return;
    const int32_t value = slider_->GetIntValueX();
    if ((slider_->GetState() & kSliderChanged) && value != volume_) {
        volume_ = value;
        (void)global->GetLongData(kMute)->SetValue(0);  // infallible
        (void)global->GetLongData(kMaster)->SetValue(value);  // infallible
    } else {
        // Muting shows as the lowest position but leaves the stored level untouched, so the slider
        // returns to it when the sound comes back.
        slider_->SetValueX(FindCDBLong(global, kMute) != 0 ? kMinVolume : FindCDBLong(global, kMaster));
    }
}

// The two toggles act when their state has changed; the push buttons act while they are on and are
// then switched off.
void AvgToolBar::ActOnButtons(const Conditions& now) {
    // Indexed by Button. The null entries belong to the sound, volume, stop and pin buttons, which
    // have branches of their own and must not reach the final Post.
    static constexpr const char* kPushRequests[kButtonCount] = {
        "system", nullptr, nullptr, nullptr, "save", "load", "qsave", "qload", "history", nullptr, "autoplay",
        "skip_to_menu", nullptr};
    for (int32_t i = 0; i < kButtonCount; ++i) {
        AvgToolBarButton& button = *buttons_[size_t(i)];
        if (i == kSound) {
            IGCDBNode* global = Global();
            if (!global) continue;
            // The button shows sound on, the reverse of the stored mute: switching it off stores
            // 1. Without a change by the user it follows the setting instead.
            if (button.GetState() & kButtonChanged) (void)global->GetLongData(kMute)->SetValue(button.IsOn() ? 0 : 1);  // infallible
            else button.SetOn(FindCDBLong(global, kMute) == 0);
            continue;
        }
        if (i == kPin) {
            if (button.GetState() & kButtonChanged) {
                // Takes effect in the same Process call, as StepShowState runs later.
                pinned_ = button.IsOn();
                if (IGCDBNode* global = Global()) (void)global->GetStringData(kFix)->SetString(pinned_ ? "fix" : "free");  // infallible
            }
            continue;
        }
        if (!button.IsOn()) continue;
        if (i == kVolumeDown || i == kVolumeUp) {
            StepVolume(i == kVolumeDown ? -1 : 1);
        } else if (i == kStop) {
            // Nothing handles "skip_to_menu_end": a pending request alone ends the skipping.
            if (now.autoplay) Post("autoplay_end");
            // Not an alternative to the line above: if auto-play and skipping both run, one press
            // posts both requests.
            if (now.skipping) Post("skip_to_menu_end");
        } else {
            // The quick save marks "qsaved" itself once its file is written.
            Post(kPushRequests[i]);
        }
        // Uses up the press; a button left on would act again at the next call.
        button.SetOn(false);
    }
    // Comes after the loop, so a volume step or mute change made there is already stored when the
    // slider is set from the settings.
    FollowSlider();
}

// Runs after ActOnButtons, so a button switched on here waits for the next call and is handled
// once.
void AvgToolBar::FunctionKeys() {
    IGInput* input = AppInput();
    for (int32_t i = 0; i < kFunctionKeyCount; ++i) {
        AvgToolBarButton& button = *buttons_[size_t(i)];
        if (!WentDown(input, uint32_t(win::VK_F1 + i)) || !button.IsEnabled()) continue;
        if (i == kQuickSave) {
            // From the keyboard the quick save asks before it overwrites.
            Post("qsave", "need_conf");
        } else {
            // Handled as a click, or as a toggle's change, in the next frame.
            button.SetOn(button.IsOff());
        }
    }
}

// Measures against the shown place, not the present one, so a hidden bar can be called in and the
// answer does not shift during a slide. With a bar 600 x 40 at (100, 560) and margin 10, x from 90
// to 710 and y from 550 to 610 count as near. Without input the answer is no.
bool AvgToolBar::PointerNear(int32_t margin) {
    IGInput* input = AppInput();
    if (!input || !bar_) return false;
    const GPoint p = *input->GetMousePos();
    const GSize size = bar_->GetSize();
    return p.x >= shown_.x - margin && p.x <= shown_.x + size.width + margin && p.y >= shown_.y - margin &&
           p.y <= shown_.y + size.height + margin;
}

void AvgToolBar::LockButtons(bool lock) {
    for (ref_ptr<AvgToolBarButton>& button : buttons_) (void)button->LockInput(lock);  // infallible
}

// Steps a state machine kept in showTimer_: the timer's state is the show state, and Enter also
// restarts its time. A slide runs to its end once begun, so forceHide raised while the bar slides
// in takes effect from kShown. It outranks both the pin and the pointer.
void AvgToolBar::StepShowState(bool forceHide) {
    SetVisible(true);
    const int32_t t = showTimer_.GetTime();
    GLibBasicButton& pin = *buttons_[kPin];
    switch (showTimer_.GetState()) {
    case kHidden:
        pin.SetVisible(false);
        PlaceBar(hidden_.x, hidden_.y);
        // A forced slide out leaves kShown without locking the buttons, so the lock is set here.
        if (forceHide) LockButtons(true);
        else if (pinned_ || PointerNear(kNearMargin)) Enter(kSlidingIn);
        break;
    case kSlidingIn: {
        pin.SetVisible(true);
        PlaceBar(EaseInt(kEaseQuadOut, kSlideInMs, t, hidden_.x, shown_.x),
                 EaseInt(kEaseQuadOut, kSlideInMs, t, hidden_.y, shown_.y));
        if (t > kSlideInMs) {
            hideTimer_.Set(0, 0);
            LockButtons(false);
            Enter(kShown);
        }
        break;
    }
    case kShown:
        pin.SetVisible(true);
        // Puts the bar exactly in place, whatever the last eased step gave.
        PlaceBar(shown_.x, shown_.y);
        if (forceHide) {
            Enter(kSlidingOut);
        } else if (pinned_ || PointerNear(kAwayMargin)) {
            hideTimer_.Set(0, 0);
        } else if (hideTimer_.GetState() == 0) {
            // State 1 means that the delay is running. A pointer that comes back sets it to 0
            // again, so after 400 ms away and a short return the full 500 ms start over.
            hideTimer_.Set(0, 1);
        } else if (hideTimer_.GetTime() > kHideDelayMs) {
            hideTimer_.Set(0, 0);
            LockButtons(true);
            Enter(kSlidingOut);
        }
        break;
    case kSlidingOut:
        pin.SetVisible(true);
        PlaceBar(EaseInt(kEaseQuadOut, kSlideOutMs, t, shown_.x, hidden_.x),
                 EaseInt(kEaseQuadOut, kSlideOutMs, t, shown_.y, hidden_.y));
        if (t > kSlideOutMs) Enter(kHidden);
        break;
    default:
        Enter(kHidden);
        break;
    }
}

// Opening takes more than one call: the first places the idle window and gives it "open", and a
// later one that finds it busy adds it as a child. A window that still has a parent is left alone
// while wanted, even if it is closing.
void AvgToolBar::FollowWindow(ToolbarSideWindow* window, bool wanted, bool closeWhileOpening) {
    // A window that has closed is hidden; it leaves its parent at the next update.
    const bool attached = window->HasParent() && window->IsVisible();
    if (wanted) {
        if (window->HasParent()) return;
        if (!window->IsBusy()) {
            const GPoint& place = window->GetLayoutPlace();
            window->SetOffset(float(place.x - barOrigin_.x), float(place.y - barOrigin_.y));
            (void)window->SetCommand("open");  // infallible
        } else {
            (void)AddChild(window, 0);  // infallible
        }
        return;
    }
    if (!attached) return;
    // With closeWhileOpening, "close" may replace a command still running, and the name test stops
    // it from being given twice. Without it, the close waits until the window is idle.
    if (closeWhileOpening ? window->GetCommand() != "close" : !window->IsBusy()) (void)window->SetCommand("close");  // infallible
}

void AvgToolBar::Process() {
    const Conditions now = ReadConditions();
    EnableButtons(now);
    ActOnButtons(now);
    FunctionKeys();
    // A running request hides the bar except during the history screen, whose window hangs on the
    // toolbar. Switched-off requests hide it even then.
    const bool forceHide =
        player_ && ((player_->IsRequestRunning() && !now.history) || !player_->AreRequestsEnabled());
    StepShowState(forceHide);
    // Made when first needed and then kept. FollowWindow must go on being called after the
    // condition ends, since that call closes the window.
    if (now.autoplay && !autoplayWin_) autoplayWin_ = ref_ptr<AvgAutoplayWin>(new AvgAutoplayWin(player_));
    if (autoplayWin_) FollowWindow(autoplayWin_.Get(), now.autoplay, false);
    if (now.history && !historyWin_) historyWin_ = ref_ptr<AvgHistoryWin>(new AvgHistoryWin(player_));
    if (historyWin_) FollowWindow(historyWin_.Get(), now.history, true);
}
