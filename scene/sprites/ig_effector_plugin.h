#pragma once
#include <cstdint>

#include "foundation/iunknown.h"
#include "imaging/geometry.h"

class GLibSpriteEffector;
class IGBg;

// Bits of IGEffectorPlugin::GetFlags: what the effector draws and which areas of its own
// target are redrawn each frame.
enum EffectorPluginFlag : int32_t {
    kEffectorDrawn = 0x0001,         // the effector paints (its job flags get kJobDrawable)
    kEffectorAllDirty = 0x1000,      // the whole own target is dirty every frame
    kEffectorKeepRects = 0x2000,     // the own target's dirty areas survive the drawing of its list
    kEffectorAddBelow = 0x4000,      // the dirty areas of the list below join the own target's
    kEffectorFirstFrame = 0x8000,    // whole target dirty until the first draw; cleared after it
};

// What turns an effector's layer into pixels: it paints the image of the layer below (the
// source), transformed in any way, into the effector's own target.
class IGEffectorPlugin : public IUnknown {
public:
    virtual int32_t GetFlags() = 0;
    // The effector has been attached under a root.
    virtual void OnAttach(GLibSpriteEffector* effector) = 0;
    // The effector is leaving its tree.
    virtual void OnDetach() = 0;
    // Once a frame while the effector is active; false ends the effect.
    virtual bool Update(IGBg* source) = 0;
    // Before the effector's list is drawn.
    virtual void BeginDraw(IGBg* own, IGBg* source) = 0;
    // Paints into dst, limited to rect; once per dirty rectangle.
    virtual void Draw(IGBg* dst, const GRect* rect, IGBg* source) = 0;
};
