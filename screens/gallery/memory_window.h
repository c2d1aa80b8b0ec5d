#pragma once
#include <cstdint>

#include "director/director/glib_sc_window.h"

// The base of the gallery's windows: "open" fades the window in over 300 ms, "close"
// locks its input and, after 200 ms, fades it out over 400 ms; any other command ends at
// once with the input locked. Without a command the input is free.
class MemoryWindow : public GLibScWindow {
public:
    static constexpr int32_t kOpenMs = 300;
    static constexpr int32_t kCloseMs = 600;

    void Animate(int32_t elapsedMs) override;

protected:
    // Every frame without a command.
    virtual void OnIdle() {}
    // Every frame of "close" before it ends.
    virtual void OnClosing() {}
    // Every frame, after the command's step.
    virtual void AfterAnimate() {}
};
