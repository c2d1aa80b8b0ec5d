#pragma once
#include <chrono>
#include <thread>

namespace brovel_test {

// Waits in real time for a condition that another thread (a sink, a player, a server)
// makes true, polling every few milliseconds; false when the deadline passes first. The
// deadline is generous: a hang is the fault it catches, not a slow machine.
template <typename Condition>
bool WaitUntil(Condition done, std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace brovel_test
