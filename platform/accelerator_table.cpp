/*
 * Compares a key press with the entries in the order they were added and sends the command of the
 * first match, so a later duplicate has no effect.
 */
#include "platform/accelerator_table.h"

#include "platform/message_pump.h"
#include "platform/window_messages.h"

namespace platform {

bool AcceleratorTable::Translate(MessagePump& pump, const Message& message) const {
    if (message.message != win::WM_KEYDOWN && message.message != win::WM_SYSKEYDOWN) return false;
    if (!message.window) return false;
    for (const Entry& entry : entries_) {
        if (!(entry.flags & win::FVIRTKEY) || entry.key != message.wParam) continue;
        // Both sides are reduced to true or false because the flag bits differ; an Alt+Enter entry
        // thus ignores Ctrl+Alt+Enter.
        if (((entry.flags & win::FALT) != 0) != ((message.modifiers & kModAlt) != 0)) continue;
        if (((entry.flags & win::FCONTROL) != 0) != ((message.modifiers & kModControl) != 0)) continue;
        if (((entry.flags & win::FSHIFT) != 0) != ((message.modifiers & kModShift) != 0)) continue;
        // Command 5 travels as 0x00010005.
        pump.Send(message.window, win::WM_COMMAND, win::MakeLong(entry.command, 1), 0);
        return true;
    }
    return false;
}

}  // namespace platform
