#pragma once
// The image's normal transfer of an opaque picture at an opacity, per byte, as the fade
// tests' model: 255 copies, 0 keeps, otherwise d + 2 × floor((s − d) × opacity × 128 / 65536).
#include <algorithm>
#include <cstdint>
#include <vector>

namespace scene_test {

inline uint32_t ModelOver(uint32_t base, uint32_t picture, int32_t opacity) {
    if (opacity == 255) return picture;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int32_t s = (picture >> shift) & 0xFF, d = (base >> shift) & 0xFF;
        out |= uint32_t(std::max(d + 2 * (((s - d) * opacity * 128) >> 16), 0)) << shift;
    }
    return out;
}

inline std::vector<uint32_t> ModelOver(std::vector<uint32_t> base, const std::vector<uint32_t>& picture,
                                       int32_t opacity) {
    for (size_t i = 0; i < base.size(); ++i) base[i] = ModelOver(base[i], picture[i], opacity);
    return base;
}

}  // namespace scene_test
