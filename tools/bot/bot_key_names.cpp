/*
 * Looks a name up in three stages: the fixed table, then a single letter, then F1 to F12. Matching
 * is case-sensitive except for single letters.
 */
#include "tools/bot/bot_key_names.h"

#include <array>
#include <utility>

#include "platform/virtual_keys.h"

uint8_t BotKeyCode(const std::string& name) {
    static constexpr std::array<std::pair<const char*, uint8_t>, 12> kNamed{{
        {"Return", win::VK_RETURN},
        {"Escape", win::VK_ESCAPE},
        {"Space", win::VK_SPACE},
        {"BackSpace", win::VK_BACK},
        {"Up", win::VK_UP},
        {"Down", win::VK_DOWN},
        {"Left", win::VK_LEFT},
        {"Right", win::VK_RIGHT},
        {"Tab", win::VK_TAB},
        {"Ctrl", win::VK_CONTROL},
        {"PageUp", win::VK_PRIOR},
        {"PageDown", win::VK_NEXT},
    }};
    for (const auto& [known, code] : kNamed) {
        if (name == known) return code;
    }
    // Clearing bit 0x20 makes a letter upper case, 0x61 to 0x41, and letter key codes equal the
    // upper-case ASCII codes. A lone F is the letter key.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return static_cast<uint8_t>(name[0] & ~0x20);
    // At least one digit and at most two, so stoi can neither throw nor overflow. F12 gives VK_F1
    // + 11; F0, F01 and F13 are refused.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && name.find_first_not_of("0123456789", 1) == std::string::npos) {
        const int n = std::stoi(name.substr(1));
        if (n >= 1 && n <= 12 && name[1] != '0') return static_cast<uint8_t>(win::VK_F1 + n - 1);
    }
    return 0;
}
