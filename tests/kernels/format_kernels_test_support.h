#pragma once
#include <cstdint>
#include <random>
#include <vector>

// Shared data and dither rule of the format kernel tests.
namespace format_kernels_test {

inline std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> bytes(n);
    for (uint8_t& b : bytes) b = uint8_t(rng());
    return bytes;
}

inline std::vector<uint32_t> RandomPixels(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint32_t> pixels(n);
    for (uint32_t& p : pixels) p = uint32_t(rng());
    return pixels;
}

inline uint32_t Lane(uint32_t p, int lane) { return (p >> (8 * lane)) & 0xFF; }

// The ordered-dither matrix rows 0-3.
inline constexpr int kMatrix[4][4] = {{0, 12, 2, 14}, {8, 4, 10, 6}, {3, 15, 1, 13}, {11, 7, 9, 5}};

// Dithered quantisation of u to levels + 1 steps with matrix entry m.
inline uint32_t DitherQuantise(uint32_t u, uint32_t levels, int m) {
    const uint32_t lu = levels * u;
    return lu / 255 + (16 * (lu % 255) > uint32_t(255 * m) ? 1 : 0);
}

}  // namespace format_kernels_test
