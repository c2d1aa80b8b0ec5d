/*
 * Lets the base application act first, then the script driver.
 */
#include "tools/bot/bot_app.h"

GResult BotApp::Init() {
    const GResult result = AppClass::Init();
    driver_.OnWindowMade();
    return result;
}

void BotApp::Step() {
    AppClass::Step();
    driver_.AfterStep(*this);
}
