#pragma once

class GLibTimeCounter;

// Keeps the start-up's last screen until the stopwatch, started when the application
// began, shows 1600 ms of game time, or until a key is pressed.
void HoldStartScreen(GLibTimeCounter& sinceStart);
