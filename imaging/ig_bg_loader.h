#pragma once
#include "foundation/stream.h"
#include "imaging/ig_bg.h"

// A picture decoder of one format, created by its class GUID (the loader module registers
// the four of them). Both operations read at the stream's current position.
class IGBgLoader : public IUnknown {
public:
    // 0 or more when the stream holds a picture of this format; the position is unchanged.
    [[nodiscard]] virtual GResult CanLoad(IGStream* stream) = 0;
    // Kept for its place in the table; answers 0 and does nothing.
    [[nodiscard]] virtual GResult Reserved() = 0;
    // 0 or more with a new image (one reference) in out, made through the image class and
    // carrying the picture's information node as "info" when it has one. flags is 0.
    [[nodiscard]] virtual GResult Load(IGStream* stream, IGBg** out, int32_t flags) = 0;
};
