#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/glib_app.h"
#include "tools/bot/bot_platform.h"
#include "tools/bot/bot_script.h"

// Follows a script inside the player's frame steps. After each step it runs the script's
// next commands until one has to wait: for game time to pass, or for its input to reach
// the game (the events taken and one more step, whose poll sees them). The script starts
// once the window has had the focus long enough for input to count, and when it is done
// the window's close box is pressed, so the player ends as it does for a person.
class BotDriver {
public:
    BotDriver(platform::BotPlatform& platform, std::vector<BotCommand> commands, std::string outFolder);

    // The window exists: it gets the focus, as a new window does.
    void OnWindowMade();
    void AfterStep(GLibApp& app);

    // The first line the player ended before; 0 when every command ran.
    int GetFirstLineNotRun() const;
    // A shot that could not be written stops the script; the reason, empty otherwise.
    const std::string& GetError() const { return error_; }

private:
    bool HasStarted(GLibApp& app);
    void Run(const BotCommand& command, GLibApp& app);
    void Push(platform::InputEvent event, uint32_t delayMs = 0);
    void PushKey(uint8_t vk, bool down, uint32_t delayMs = 0);
    void PushButton(const BotCommand& command, uint8_t button);
    void PointAt(int32_t x, int32_t y);
    void Shot(const BotCommand& command, GLibApp& app);
    void PressCloseBox();

    platform::BotPlatform& platform_;
    std::vector<BotCommand> commands_;
    std::string outFolder_;
    size_t next_ = 0;
    bool started_ = false;
    std::optional<uint32_t> activeSince_;
    uint32_t waitUntil_ = 0;
    int quietSteps_ = 0;
    bool closing_ = false;
    std::string error_;
};
