#pragma once
#include <sys/types.h>

#include <memory>
#include <string>

#include "platform/testing/temp_folder.h"

namespace platform {

// Openbox as the window manager of the X server that DISPLAY names (a test's XvfbServer),
// with its own settings as installed: a player's own configuration and cache stay out of
// it. It runs until the object goes.
class Openbox {
public:
    // Null, with the reason in why, when openbox is missing or does not take the screen.
    static std::unique_ptr<Openbox> Start(std::string& why);
    ~Openbox();
    Openbox(const Openbox&) = delete;
    Openbox& operator=(const Openbox&) = delete;

private:
    Openbox(pid_t pid, std::unique_ptr<TempFolder> home);

    pid_t pid_;
    std::unique_ptr<TempFolder> home_;
};

}  // namespace platform
