#pragma once
#include <cstdint>

#include "foundation/iunknown.h"

class IGDisplay;
class IGFaderPlugin;

// The transition over the whole screen that the display holds: the fader helpers start a
// fader plug-in through it and wait until it has run.
// The display makes a new one (by kClassGLibSceneFader) whenever it makes its draw
// surface, and hands itself over at once; the fader keeps a plain pointer to it.
class IGSceneFader : public IUnknown {
public:
    virtual void SetDisplay(IGDisplay* display) = 0;
    // Captures the screen: from the next frame on the captured picture stays on screen
    // while the new scene is built underneath, until Start runs a transition.
    virtual void Prepare() = 0;
    // Takes the plug-in over (a new one may be handed in) and runs it for durationMs from
    // the next frame on.
    virtual void Start(IGFaderPlugin* plugin, int32_t durationMs) = 0;
    // Ends a running transition at once.
    [[nodiscard]] virtual GResult Stop() = 0;
    // Prepared and not yet started.
    virtual bool IsPrepared() = 0;
    virtual bool IsRunning() = 0;
};
