#pragma once
#include <cstdint>

#include "foundation/stream.h"
#include "imaging/ig_bg.h"

// An 8-bit single-channel picture, one byte a pixel with rows top to bottom and no
// padding (the rule picture of the cross fade), kept in "AMAP" files.
class IGAlphaMap : public IUnknown {
public:
    // Replaces the map with one of that size, all 0.
    [[nodiscard]] virtual GResult Create(int32_t width, int32_t height) = 0;
    // A map of the image's size made from its luminance (scaled by alpha when it has alpha).
    [[nodiscard]] virtual GResult CreateFromBg(IGBg* image) = 0;
    // Frees the bytes; the size becomes 0 × 0.
    [[nodiscard]] virtual GResult ReleaseMap() = 0;
    [[nodiscard]] virtual GResult Clear() = 0;
    virtual const GSize* GetSize() const = 0;
    virtual uint8_t* GetBits() = 0;
    virtual int32_t GetPitch() const = 0;
    [[nodiscard]] virtual GResult Save(IGStream* stream) = 0;
    [[nodiscard]] virtual GResult Load(IGStream* stream) = 0;
    // True when the stream holds an "AMAP" header at its position, which stays unchanged.
    virtual bool CanLoad(IGStream* stream) = 0;
};
