/*
 * Shows the seen pictures of a group one by one and returns when the last is dismissed.
 * RunPictureViewer closes the window, puts a single sprite on the root job and reuses it for each
 * picture, changing its image under a cross fade. ScrollPicture then pumps frames until a key ends
 * that picture. The caller is blocked meanwhile, and the window is opened again only after the
 * sprite has gone.
 */
#include "screens/gallery/memory_picture_viewer.h"

#include <algorithm>
#include <string>

#include "foundation/error_report.h"
#include "foundation/time_counter.h"
#include "ui/parts/app_services.h"
#include "ui/parts/interface_picture.h"
#include "ui/screen_fade.h"
#include "platform/virtual_keys.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_input.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/transitions/scene_fades.h"
#include "screens/gallery/interpolate_position.h"

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kViewerKey = 200;
constexpr int32_t kFadeMs = 700;
constexpr int32_t kMoveMs = 300;
constexpr int32_t kIdle = 0;
constexpr int32_t kMoving = 1;

bool AnyTriggered(IGInput* input, std::initializer_list<uint32_t> codes) {
    return input && std::any_of(codes.begin(), codes.end(), [&](uint32_t code) { return input->IsTriggered(code); });
}


void SendAndWait(GLibScWindow& window, const char* command) {
    (void)window.SetCommand(command);  // infallible
    // The window works through a command frame by frame, so frames have to run here for it to stop
    // being busy.
    PumpFramesUntil([&] { return !window.IsBusy(); });
}

// Moves the picture by a twentieth of its width per notch or arrow key, within the
// screen's edges, until another key is pressed.
void ScrollPicture(GLibSpriteBg& sprite, int32_t width, int32_t start) {
    IGInput* input = AppInput();
    GLibTimeCounter stopwatch;
    stopwatch.Set(0, kIdle);
    int32_t from = start;
    int32_t to = start;
    const auto moveTo = [&](int32_t target) {
        // Has to come before the target changes: a move that interrupts another starts where the
        // picture stands now, so it does not jump.
        if (stopwatch.GetState() == kMoving) from = InterpolatePosition(kMoveMs, stopwatch.GetTime(), from, to);
        to = target;
        stopwatch.Set(0, kMoving);
    };
    for (;;) {
        // Steps count from the target and not from the current position, so quick notches add up.
        // A picture 1000 wide starts at -100 and moves 50 per notch; two notches reach the limit
        // 800 - 1000 = -200, where its right edge meets the screen's.
        if (AnyTriggered(input, {GLibInput::kWheelDown, win::VK_RIGHT, win::VK_DOWN}))
            moveTo(std::max(to - width / 20, kScreenWidth - width));
        else if (AnyTriggered(input, {GLibInput::kWheelUp, win::VK_LEFT, win::VK_UP}))
            moveTo(std::min(to + width / 20, 0));
        else if (input && input->AnyKeyPressed())
            return;
        if (stopwatch.GetState() == kMoving) {
            const int32_t time = stopwatch.GetTime();
            sprite.SetPos(float(InterpolatePosition(kMoveMs, time, from, to)), 0.0f);
            // From kMoveMs on InterpolatePosition returns the target, so the sprite already stands
            // there when the move is ended.
            if (time >= kMoveMs) {
                stopwatch.Set(0, kIdle);
                from = to;
            }
        }
        PumpFrame();
    }
}

}  // namespace

void RunPictureViewer(IGScPlayer& player, const CgGroup& group, TeshMemoryCgWin& window) {
    GLibRootJob* root = AppRootJob();
    ref_ptr<GLibSpriteBg> sprite = NewSpriteBg();
    if (!root || !sprite) return;
    SendAndWait(window, "close");
    sprite->SetVisible(false);
    (void)root->AddChild(sprite.Get(), kViewerKey);  // infallible
    IGCDBNode* table = player.GetTableCDB();
    for (int32_t k = 0; k < group.count; ++k) {
        // Bit k stands for slot k: with seen = 5, slots 0 and 2 are shown and slot 1 is skipped.
        if (!(group.seen & (1u << k))) continue;
        const std::string name =
            table->GetStringData(FormatToString("/cg/%d/filename", int(group.numbers[size_t(k)])).c_str())->GetString();
        PrepareFade();
        (void)sprite->SetImage(name.empty() ? nullptr : LoadInterfacePicture(("pic/" + name).c_str()).Get());  // infallible
        const int32_t width = sprite->GetSize().width;
        const int32_t start = (kScreenWidth - width) / 2;
        sprite->SetPos(float(start), 0.0f);
        sprite->SetVisible(true);
        CrossFadeScreen(kFadeMs);
        // Waits for the release of the key that led here; still held, it would make ScrollPicture
        // return at once and skip this picture. Without an input object the wait ends immediately.
        PumpFramesUntil([] { return !AppInput() || !AppInput()->AnyKeyPressed(); });
        ScrollPicture(*sprite, width, start);
    }
    // The sprite is detached between the two fade calls, so the last picture fades out before the
    // window reopens.
    PrepareFade();
    (void)sprite->Detach();  // infallible
    CrossFadeScreen(kFadeMs);
    SendAndWait(window, "open");
}
