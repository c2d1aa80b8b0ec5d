// The planar delta row decoder in SSE2 intrinsics: sixteen pixels per step, the running
// sums as byte-lane prefix sums carried from step to step.
#include <emmintrin.h>

#include <cstring>

#include "kernels/delta_plane_decoder.h"

namespace {

inline __m128i Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void Store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

// Byte i becomes the sum of bytes 0 to i, modulo 256.
inline __m128i PrefixSum(__m128i v) {
    // Each line doubles how many bytes a lane sums: 2, 4, 8, then 16. Sixteen ones become 1, 2, 2
    // and so on after the first line, 1, 2, 3, 4, 4 after the second, and 1 to 16 at the end.
    v = _mm_add_epi8(v, _mm_slli_si128(v, 1));
    v = _mm_add_epi8(v, _mm_slli_si128(v, 2));
    v = _mm_add_epi8(v, _mm_slli_si128(v, 4));
    return _mm_add_epi8(v, _mm_slli_si128(v, 8));
}

// Byte 15 in every byte.
inline __m128i LastByte(__m128i v) {
    // Doubling the bytes fills the top 16-bit word with byte 15; the two shuffles copy that word
    // over the upper half, then over the whole register.
    return _mm_shuffle_epi32(_mm_shufflehi_epi16(_mm_unpackhi_epi8(v, v), 0xFF), 0xFF);
}

// Holds the sums of the latest sixteen pixels. Only byte 15 of each carries into the next step, so
// steps must run in row order on an object that starts zeroed.
template <bool Alpha>
struct PlaneSums {
    __m128i blue = _mm_setzero_si128(), green = _mm_setzero_si128(), red = _mm_setzero_si128(),
            alpha = _mm_setzero_si128();

    // Sixteen pixels: the planes' bytes at these pointers, the reference and output rows.
    void Step(const uint8_t* b, const uint8_t* g, const uint8_t* r, const uint8_t* a, const uint32_t* reference,
              uint32_t* out) {
        const __m128i greenDeltas = Load(g);
        green = _mm_add_epi8(LastByte(green), PrefixSum(greenDeltas));
        // The green deltas, not the green sums, go in before the prefix sum, because blue and red
        // accumulate their own delta plus green's.
        blue = _mm_add_epi8(LastByte(blue), PrefixSum(_mm_add_epi8(Load(b), greenDeltas)));
        red = _mm_add_epi8(LastByte(red), PrefixSum(_mm_add_epi8(Load(r), greenDeltas)));
        if (Alpha) alpha = _mm_add_epi8(LastByte(alpha), PrefixSum(Load(a)));
        // In the colour form the alpha sums stay zero and the OR sets the top byte to 255,
        // whatever the reference holds.
        const __m128i opaque = _mm_set1_epi32(Alpha ? 0 : int32_t(0xFF000000u));
        const __m128i blueGreen[2] = {_mm_unpacklo_epi8(blue, green), _mm_unpackhi_epi8(blue, green)};
        const __m128i redAlpha[2] = {_mm_unpacklo_epi8(red, alpha), _mm_unpackhi_epi8(red, alpha)};
        for (int half = 0; half < 2; ++half) {
            const __m128i sums[2] = {_mm_unpacklo_epi16(blueGreen[half], redAlpha[half]),
                                     _mm_unpackhi_epi16(blueGreen[half], redAlpha[half])};
            for (int quarter = 0; quarter < 2; ++quarter) {
                const int at = 8 * half + 4 * quarter;
                // Byte lanes keep one channel's overflow out of the next, and each four reference
                // pixels are read before the four outputs at the same position are written.
                Store(out + at, _mm_or_si128(_mm_add_epi8(Load(reference + at), sums[quarter]), opaque));
            }
        }
    }
};

template <bool Alpha>
void DecodePlanes(uint32_t* out, const uint32_t* reference, const DeltaPlanes& planes, int32_t count) {
    PlaneSums<Alpha> sums;
    int32_t x = 0;
    for (; x + 16 <= count; x += 16)
        sums.Step(planes.blue + x, planes.green + x, planes.red + x, Alpha ? planes.alpha + x : nullptr,
                  reference + x, out + x);
    const int32_t rest = count - x;
    // A negative count also leaves here, before the casts to size_t could turn it into a huge
    // length.
    if (rest <= 0) return;
    // The last pixels through one more step on zero-padded copies.
    uint8_t b[16] = {}, g[16] = {}, r[16] = {}, a[16] = {};
    uint32_t referenceRest[16] = {}, outRest[16];
    std::memcpy(b, planes.blue + x, size_t(rest));
    std::memcpy(g, planes.green + x, size_t(rest));
    std::memcpy(r, planes.red + x, size_t(rest));
    if (Alpha) std::memcpy(a, planes.alpha + x, size_t(rest));
    std::memcpy(referenceRest, reference + x, size_t(rest) * 4);
    // The padding follows the real bytes and a prefix sum looks only backwards, so it cannot
    // change the pixels copied out.
    sums.Step(b, g, r, a, referenceRest, outRest);
    std::memcpy(out + x, outRest, size_t(rest) * 4);
}

}  // namespace

void DecodeDeltaPlanesRgbMmx(uint32_t* out, const uint32_t* reference, const DeltaPlanes& planes, int32_t count) {
    DecodePlanes<false>(out, reference, planes, count);
}

void DecodeDeltaPlanesArgbMmx(uint32_t* out, const uint32_t* reference, const DeltaPlanes& planes, int32_t count) {
    DecodePlanes<true>(out, reference, planes, count);
}
