#pragma once
#include <cstdint>
#include <vector>

#include "imaging/ig_alpha_map.h"

// The alpha map and its "AMAP" file: a 20-byte little-endian header (magic, 16-bit width
// and height, bits per pixel 8, two padding bytes, the compressed and the plain size of
// the pixels) followed by the pixel bytes compressed with the engine's LZSS codec.
//
// Files are outside input: a load checks the compressed size against the stream and the
// plain size against width × height before it allocates, and fails on data that does not
// decode to exactly that many bytes, leaving the map as it was.
class GLibAlphaMap : public GLibUnknown<IGAlphaMap> {
public:
    static constexpr uint32_t kHeaderSize = 20;
    static constexpr int32_t kMaxFileSide = 0xFFFF;

    [[nodiscard]] GResult Create(int32_t width, int32_t height) override;
    [[nodiscard]] GResult CreateFromBg(IGBg* image) override;
    [[nodiscard]] GResult ReleaseMap() override;
    [[nodiscard]] GResult Clear() override;
    const GSize* GetSize() const override { return &size_; }
    uint8_t* GetBits() override { return bits_.empty() ? nullptr : bits_.data(); }
    int32_t GetPitch() const override { return pitch_; }
    [[nodiscard]] GResult Save(IGStream* stream) override;
    [[nodiscard]] GResult Load(IGStream* stream) override;
    bool CanLoad(IGStream* stream) override;

private:
    std::vector<uint8_t> bits_;
    GSize size_;
    int32_t pitch_ = 0;
};
