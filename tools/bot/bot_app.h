#pragma once
#include "game/app_class.h"
#include "tools/bot/bot_driver.h"

// The game's own application, with a script driver after every frame step.
class BotApp final : public AppClass {
public:
    explicit BotApp(BotDriver& driver) : driver_(driver) {}

    [[nodiscard]] GResult Init() override;
    void Step() override;

private:
    BotDriver& driver_;
};
