/*
 * Connects keys and mouse buttons to the scenario player's actions. BindPlayerKeys rebuilds the
 * actions of a fixed table, tops up the keys of kPlayerBack, and then adds the two mouse buttons
 * that the configuration assigns.
 */
#include "scenario/player_keys.h"

#include <initializer_list>
#include <string>

#include "platform/virtual_keys.h"
#include "runtime/glib_input.h"
#include "scenario/cdb_read.h"

namespace {

struct Binding {
    uint32_t action;
    bool repeat;
    std::initializer_list<uint32_t> keys;
};

// One key may serve several actions, as Page Up does for history and scrolling back. An empty key
// list still resets its action, which then has no key until BindButton adds one.
const Binding kBindings[] = {
    {kPlayerAdvance, true, {win::VK_RETURN, win::VK_LBUTTON}},
    {kPlayerSkip, false, {win::VK_SHIFT}},
    {kPlayerMessageSkip, false, {win::VK_CONTROL, win::VK_NUMPAD0}},
    {kPlayerSystemMenu, false, {}},
    {kPlayerHistory, false, {win::VK_NEXT, win::VK_PRIOR, GLibInput::kWheelUp}},
    {kPlayerScrollBack, true, {win::VK_PRIOR, GLibInput::kWheelUp}},
    {kPlayerScrollForward, true, {win::VK_NEXT, GLibInput::kWheelDown}},
    {kPlayerWindowHide, false, {win::VK_SPACE, win::VK_ADD}},
    {kPlayerSkipToMenu, false, {win::VK_TAB}},
    {kPlayerAutoPlay, false, {'P'}},
    {kPlayerMute, false, {}},
    {kPlayerCancel, false, {win::VK_ESCAPE, win::VK_RBUTTON}},
};

const uint32_t kBackKeys[] = {win::VK_ESCAPE, win::VK_SUBTRACT, win::VK_ADD};

struct ButtonAction {
    const char* value;
    uint32_t action;
};
const ButtonAction kButtonActions[] = {
    {"system_menu", kPlayerSystemMenu}, {"window_hide", kPlayerWindowHide}, {"message_skip", kPlayerMessageSkip},
    {"skip_to_menu", kPlayerSkipToMenu}, {"autoplay", kPlayerAutoPlay},     {"mute_switch", kPlayerMute},
};

// A value that matches no table entry binds nothing.
void BindButton(IGInput* input, uint32_t button, const std::string& value) {
    for (const ButtonAction& entry : kButtonActions)
        if (value == entry.value) (void)input->AddKey(entry.action, button);  // infallible
}

}  // namespace

void BindPlayerKeys(IGInput* input, IGCDBNode* global) {
    if (!input) return;
    for (const Binding& binding : kBindings) {
        (void)input->RemoveAction(binding.action);  // infallible
        (void)input->SetRepeat(binding.action, binding.repeat);  // infallible
        for (uint32_t key : binding.keys) (void)input->AddKey(binding.action, key);  // infallible
    }
    // kPlayerBack is not removed above, because it also holds keys bound elsewhere; hence the test
    // for each key.
    for (uint32_t key : kBackKeys)
        if (!input->HasKey(kPlayerBack, key)) (void)input->AddKey(kPlayerBack, key);  // infallible
    // Must follow the loop, whose RemoveAction would otherwise discard these buttons again. The
    // right button keeps its kPlayerCancel binding as well.
    BindButton(input, win::VK_RBUTTON, FindCDBString(global, "config/key_config/right_button"));
    BindButton(input, win::VK_MBUTTON, FindCDBString(global, "config/key_config/middle_button"));
}
