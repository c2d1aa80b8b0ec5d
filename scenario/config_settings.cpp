/*
 * Holds the defaults of the configuration keys and turns configured words into numbers the program
 * uses. MakeConfigDefaults fills a new node from kDefaults; the lookups compare a value exactly
 * with a table's entries and answer nullopt when none matches, which callers must keep apart from
 * a valid 0. ApplyAutoHide joins the steps for the cursor: it reads the value, looks up the delay
 * and passes it to the mouse service if there is one.
 */
#include "scenario/config_settings.h"

#include <algorithm>

#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "runtime/ig_font.h"
#include "runtime/ig_mouse.h"
#include "scenario/cdb_read.h"

namespace {

// Whether text is set decides the item's type: "100" is stored as a string item although it looks
// like a number.
struct Default {
    const char* key;
    const char* text;  // null: an integer item
    int32_t value;
};

// In the order they are set.
const Default kDefaults[] = {
    {"screen/display", "window", 0},
    {"screen/text_speed", "normal", 0},
    {"screen/screen_effect", "normal", 0},
    {"screen/mouse_move", "disable", 0},
    {"screen/mouse_hide", "5sec", 0},
    {"screen/textwindow_alpha", "1", 0},
    {"screen/toolbar_position", "bottom", 0},
    {"screen/toolbar_fix", "free", 0},
    {"screen/textfont", kDefaultFontFace, 0},
    {"screen/textsize_adj", "0", 0},
    {"avg/message_skip", "readonly", 0},
    {"avg/menu_auto_save", "disable", 0},
    {"avg/music_over_voice", "disable", 0},
    {"avg/skip_after_menu", "stop", 0},
    {"avg/auto_after_menu", "stop", 0},
    {"avg/autoplay_speed", nullptr, 0},
    {"history/screen_replay", "enable", 0},
    {"history/voice_auto_replay", "enable", 0},
    {"system/cpu_share", "0", 0},
    {"system/max_save/history", "100", 0},
    {"system/max_save/autosave", "20", 0},
    {"key_config/right_button", "window_hide", 0},
    {"key_config/middle_button", "autoplay", 0},
    {"volume/master", nullptr, 0},
    {"volume/bgm", nullptr, -4},
    {"volume/se", nullptr, -2},
    {"volume/voice", nullptr, -2},
    {"screen/textcolor", "color", 0},
    {"screen/textwindow", "window1", 0},
};

struct CpuShare {
    const char* value;
    FramePeriods periods;
};
const CpuShare kCpuShares[] = {
    {"-2", {50, 100}}, {"-1", {15, 50}}, {"0", {5, 20}}, {"1", {5, 10}}, {"2", {0, 5}}, {"max", {0, 0}},
};

struct AutoHide {
    const char* value;
    int32_t delayMs;
};
const AutoHide kAutoHides[] = {{"2sec", 2000}, {"5sec", 5000}, {"10sec", 10000}, {"disable", 0}};

}  // namespace

ref_ptr<IGCDBNode> MakeConfigDefaults() {
    ref_ptr<IGCDBNode> node(new GLibCDBNode());
    for (const Default& item : kDefaults) {
        if (item.text) (void)node->GetStringData(item.key)->SetString(item.text);  // infallible
        else (void)node->GetLongData(item.key)->SetValue(item.value);  // infallible
    }
    return node;
}

// The square makes each step down cost more than the one before: -2 gives -200 (2 dB down), -4
// gives -800 and -10 gives -5000. A level above 0 clamps to 0, full volume.
int32_t VolumeOfLevel(int32_t level) {
    const int32_t v = std::clamp(level, -10, 0);
    return -50 * v * v;
}

std::optional<FramePeriods> FramePeriodsForCpuShare(const std::string& value) {
    for (const CpuShare& share : kCpuShares)
        if (value == share.value) return share.periods;
    return std::nullopt;
}

std::optional<int32_t> AutoHideDelayFor(const std::string& value) {
    for (const AutoHide& hide : kAutoHides)
        if (value == hide.value) return hide.delayMs;
    return std::nullopt;
}

void ApplyAutoHide(IGCDBNode* global) {
    const std::optional<int32_t> delay = AutoHideDelayFor(FindCDBString(global, "/config/screen/mouse_hide"));
    // A missing item reads as empty text and stops here, while "disable" goes on with a delay of
    // 0.
    if (!delay) return;
    if (const ref_ptr<IGMouse> mouse = FindInstance<IGMouse>(kInstanceMouse)) mouse->SetAutoHideTime(*delay);
}
