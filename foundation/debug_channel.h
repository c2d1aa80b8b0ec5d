#pragma once

// The debug channel, where DebugOutput writes: standard error, but only when a developer
// asks for it by setting BROVEL_DEBUG (to anything but "0"), so that a player's terminal
// stays quiet. Tests open and close it.
void SetDebugChannelOpen(bool open);
