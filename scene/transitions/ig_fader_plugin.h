#pragma once
#include <cstdint>

#include "foundation/iunknown.h"
#include "imaging/geometry.h"
#include "scene/sprites/ig_effector_plugin.h"

class IGBg;

// A screen transition run by the scene fader: it mixes the captured old picture (from)
// and the new scene (to) over a duration in milliseconds.
class IGFaderPlugin : public IUnknown {
public:
    // Effector plug-in flags (EffectorPluginFlag) for the fader's layer.
    virtual int32_t GetFlags() = 0;
    // The captured old picture, before the new scene is drawn.
    virtual void SetSource(int32_t duration, IGBg* from) = 0;
    // Both pictures, once the new scene has been drawn: the place for expensive
    // preparation, whose time the fader does not count.
    virtual void SetImages(int32_t duration, IGBg* from, IGBg* to) = 0;
    // Once a frame, elapsed held to 0..duration.
    virtual void Progress(int32_t duration, int32_t elapsed, IGBg* to) = 0;
    // The transition is over or was stopped.
    virtual void End() = 0;
    // Paints the current mix into dst, limited to rect.
    virtual void Draw(IGBg* dst, const GRect* rect, IGBg* to) = 0;
};
