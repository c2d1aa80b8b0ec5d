#pragma once
#include <cstdint>

#include "foundation/iunknown.h"

class IGFaderPlugin;

// The transition over the whole screen that the display holds: the fader helpers start a
// fader plug-in through it and wait until it has run.
class IGSceneFader : public IUnknown {
public:
    // Attaches its effector to the display's root job, ready for Start.
    virtual void Prepare() = 0;
    // Runs the plug-in for durationMs from the next frame on.
    virtual void Start(IGFaderPlugin* plugin, uint32_t durationMs) = 0;
    // Ends a running transition at once.
    virtual GResult Stop() = 0;
    virtual bool IsRunning() = 0;
};
