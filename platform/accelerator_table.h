#pragma once
#include <cstdint>
#include <vector>

#include "platform/message.h"

namespace platform {

class MessagePump;

// Keyboard shortcuts that become WM_COMMAND before a key message is dispatched
// (Alt+Enter for the screen mode).
class AcceleratorTable {
public:
    struct Entry {
        uint8_t flags;    // FVIRTKEY with FALT, FCONTROL, FSHIFT as required
        uint16_t key;     // virtual-key code
        uint16_t command; // the WM_COMMAND identifier
    };

    void Add(const Entry& entry) { entries_.push_back(entry); }
    void Clear() { entries_.clear(); }
    bool IsEmpty() const { return entries_.empty(); }

    // When the message is a key press matching an entry (the modifiers exactly as the
    // entry asks), sends WM_COMMAND (identifier in the low word, 1 in the high word) to
    // the message's window and answers true; the key message is then not to be dispatched.
    bool Translate(MessagePump& pump, const Message& message) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace platform
