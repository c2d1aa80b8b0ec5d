#pragma once
#include <array>
#include <cstdint>

#include "director/effects/bg_filter.h"

// The soft, brightened background of the close-up mode: every channel is passed through
// a tone curve (dark values darker, light ones lighter), then averaged over a disc of the
// radius (offsets with dx² + dy² < radius²), counting only the part of the disc inside
// the picture, and capped at 255. Radius 0 (or less) copies the picture. The result is
// opaque.
class BgFocusOutFilter : public BgFilter {
public:
    BgFocusOutFilter(IGBg* source, int32_t radius) : BgFilter(source), radius_(radius) {}
    void Apply(IGBg* destination) override;

    // The tone curve, for values 0 to 255 (results up to 433).
    static const std::array<uint16_t, 256>& ToneTable();

private:
    int32_t radius_;
};
