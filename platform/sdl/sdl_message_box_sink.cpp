#include "platform/sdl/sdl_message_box_sink.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>

#include "platform/sdl/focus_lent_to_box.h"
#include "platform/text_encoding.h"
#include "platform/zenity_box.h"

namespace platform {
namespace {

// A box needs a real display: the headless drivers have none, and without a server
// address there is nothing to connect to.
bool HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// The X11 id of the window, which zenity can be told to stay above; 0 for a window on
// another video driver (Wayland gives no id another program can use).
unsigned long X11Id(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

}  // namespace

bool SdlMessageBoxSink::Show(const std::string& text, const std::string& caption, MessageBoxButtons buttons) {
    // Whoever started the player from a terminal reads every box there too; and the box
    // itself may not come up (without zenity, SDL's X11 box needs a core font the server
    // may lack).
    const bool answer = standardError_.Show(text, caption, buttons);
    if (!HasDisplay()) return answer;
    const std::string utf8Text = Cp932ToUtf8Lossy(text);
    const std::string utf8Caption = Cp932ToUtf8Lossy(caption);
    const bool withCancel = buttons == MessageBoxButtons::kOkCancel;
    // A free box may open behind a full-screen game or one the window manager keeps on
    // top, and the game then looks frozen: a box belongs to the game's window.
    SDL_Window* owner = findOwner_();
    const FocusLentToBox lent(owner);
    if (const std::optional<bool> answered = ShowZenityBox(utf8Text, utf8Caption, withCancel, X11Id(owner)))
        return *answered;
    const SDL_MessageBoxButtonData okCancel[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "キャンセル"},  // SDL takes UTF-8
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"},
    };
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"},
    };
    SDL_MessageBoxData data{};
    data.window = owner;
    data.flags = withCancel ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_ERROR;
    data.title = utf8Caption.c_str();
    data.message = utf8Text.c_str();
    data.numbuttons = withCancel ? 2 : 1;
    data.buttons = withCancel ? okCancel : ok;
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return answer;
    // Closing the box without a button is Cancel where there is one.
    return withCancel ? pressed == 1 : true;
}

}  // namespace platform
