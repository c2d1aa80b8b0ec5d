// The vector forms of the compositing kernels: the MMX rules, written with SSE2.
#include "imaging/blend_type.h"
#include "imaging/cpu_features.h"
#include "imaging/kernel_lookup_tables.h"
#include "imaging/packed_channels.h"
#include "imaging/sse2_pixels.h"
#include "kernels/compositing_kernels.h"
#include "kernels/pair_walk.h"
#include "kernels/straight_over.h"

using pair_walk::AlphaIs;
using pair_walk::BothOfPair;

using sse2::BlendBySourceAlpha;
using sse2::PremulOver;

namespace {

// Pair shortcuts by the source alphas: both 255 copies the pair, both 0 leaves it, any
// other pair takes the blended result.
struct OpaqueOrClearPairs {
    bool Copies(__m128i s) const { return sse2::AllOpaque(s); }
    bool Keeps(__m128i s) const { return sse2::AllClear(s); }
    // With source alphas 255, 255, 255, 0 the first pair is copied and the second takes the
    // blended result in both pixels, since neither mask covers a pair of unlike alphas.
    static __m128i Shortcut(__m128i d, __m128i s, __m128i blended) {
        const __m128i opaque = BothOfPair(AlphaIs(s, 255));
        const __m128i clear = BothOfPair(AlphaIs(s, 0));
        // The copy matters because weight 255 falls short of the source: from 0 towards 255 it
        // gives floor(255 × 255 / 256) = 254.
        return sse2::Select(clear, d, sse2::Select(opaque, s, blended));
    }
};

struct AlphaBlendOp : OpaqueOrClearPairs {
    __m128i Pairs(__m128i d, __m128i s) const { return Shortcut(d, s, sse2::OnWidened(d, s, BlendBySourceAlpha)); }
    __m128i Single(__m128i d, __m128i s) const {
        return sse2::Select(AlphaIs(s, 255), s, sse2::OnWidened(d, s, BlendBySourceAlpha));
    }
};

// Weight 0 for a clear source: the rule itself leaves the destination.
struct AlphaBlendOpacityOp {
    uint32_t opacity;
    bool Copies(__m128i) const { return false; }
    bool Keeps(__m128i s) const { return sse2::AllClear(s); }
    __m128i Pairs(__m128i d, __m128i s) const {
        const __m128i o = sse2::Lanes(static_cast<int>(opacity));
        return sse2::OnWidened(d, s, [o](__m128i dw, __m128i sw) {
            return sse2::Lerp(dw, sw, sse2::MultiplyBytes(sse2::AlphaLanes(sw), o));
        });
    }
    // A single pixel takes its weight from the whole source word times the opacity.
    __m128i Single(__m128i d, __m128i s) const {
        // The cast to uint32_t before widening stops a source alpha of 128 or more from
        // sign-extending into the upper half.
        const uint64_t word = static_cast<uint32_t>(_mm_cvtsi128_si32(s));
        // The colour bytes below the alpha take part in the product and can carry into the weight.
        // For s = 0x7FFFFFFF and opacity 129 it is 64, where a pair gets floor(127 × 129 / 256) =
        // 63, so Pairs and Single are not interchangeable.
        const __m128i w = sse2::Lanes(static_cast<int>((word * opacity) >> 32));
        return sse2::OnWidened(d, s, [w](__m128i dw, __m128i sw) { return sse2::Lerp(dw, sw, w); });
    }
};

struct OverOp : OpaqueOrClearPairs {
    __m128i Pairs(__m128i d, __m128i s) const {
        alignas(16) uint32_t dp[4], sp[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(dp), d);
        _mm_store_si128(reinterpret_cast<__m128i*>(sp), s);
        // The table's weight of each pixel in its three colour bytes.
        auto weight = [&](int k) {
            // A weight of 0x40 becomes 0x00404040; the zero in the alpha byte does no harm, as
            // OverLanes replaces that lane.
            return static_cast<int>(StraightOverWeightTable[sp[k] >> 24][dp[k] >> 24] * 0x010101u);
        };
        // _mm_set_epi32 takes the highest lane first, hence the descending order.
        const __m128i w = _mm_set_epi32(weight(3), weight(2), weight(1), weight(0));
        const __m128i blended = sse2::Narrow(OverLanes(sse2::WidenLow(d), sse2::WidenLow(s), sse2::WidenLow(w)),
                                             OverLanes(sse2::WidenHigh(d), sse2::WidenHigh(s), sse2::WidenHigh(w)));
        return Shortcut(d, s, blended);
    }
    __m128i Single(__m128i d, __m128i s) const {
        const uint32_t dp = static_cast<uint32_t>(_mm_cvtsi128_si32(d));
        const uint32_t sp = static_cast<uint32_t>(_mm_cvtsi128_si32(s));
        return _mm_cvtsi32_si128(static_cast<int>(StraightOver(dp, sp, sp >> 24)));
    }

private:
    // Colour by the table's weight w; alpha 255 − floor((255 − sa) × (255 − da) / 256).
    static __m128i OverLanes(__m128i d, __m128i s, __m128i w) {
        const __m128i colour = sse2::Lerp(d, s, w);
        // With sa = da = 128 this is floor(127 × 127 / 256) = 63 and the alpha 192; an opaque
        // source or destination makes it 0 and the alpha 255.
        const __m128i keep = sse2::MultiplyBytes(_mm_sub_epi16(sse2::Lanes(255), sse2::AlphaLanes(s)),
                                                 _mm_sub_epi16(sse2::Lanes(255), sse2::AlphaLanes(d)));
        return sse2::Select(sse2::ColourLaneMask(), colour, _mm_sub_epi16(sse2::Lanes(255), keep));
    }
};

// Opaque pairs are copied; a zero source leaves the destination as it is under the rule.
struct PremulOverOp {
    bool Copies(__m128i s) const { return sse2::AllOpaque(s); }
    // Tests the whole pixel, not just its alpha: a premultiplied source with alpha 0 and some
    // colour still adds that colour.
    bool Keeps(__m128i s) const { return _mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF; }
    __m128i Pairs(__m128i d, __m128i s) const {
        // Under the rule an opaque source leaves 1 of a destination channel of 200 (200 −
        // floor(200 × 255 / 256)), which the copy avoids.
        return sse2::Select(BothOfPair(AlphaIs(s, 255)), s, sse2::OnWidened(d, s, PremulOver));
    }
    // Without the opaque copy, an opaque single pixel can come out one higher per channel than the
    // same pixel in an opaque pair.
    __m128i Single(__m128i d, __m128i s) const { return sse2::OnWidened(d, s, PremulOver); }
};

}  // namespace

void UnscaledSpanFadeMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const __m128i w = sse2::Lanes(static_cast<int>(opacity));
    sse2::ForEachWidened(dst, src, count, [w](__m128i d, __m128i s) { return sse2::Lerp(d, s, w); });
}

void UnscaledSpanAlphaBlendMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    // The AVX2 form uses the same kAlphaBlendWalk, so both cut the row alike: ten pixels from an
    // aligned start make three pairs, then four single pixels.
    pair_walk::Walk(dst, src, count, kAlphaBlendWalk, AlphaBlendOp{});
}

void UnscaledSpanAlphaBlendKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    // Weight 0 for a clear source leaves the destination as it is.
    sse2::ForEachWidened<true>(dst, src, count, [](__m128i d, __m128i s) {
        // Clearing the alpha lane of the weight makes the lerp return the destination alpha.
        return sse2::Lerp(d, s, _mm_and_si128(sse2::AlphaLanes(s), sse2::ColourLaneMask()));
    });
}

void UnscaledSpanAlphaBlendOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    pair_walk::Walk(dst, src, count, {2, true}, AlphaBlendOpacityOp{opacity});
}

void UnscaledSpanOverMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    // With margin 1 and no alignment step, only the last pixel of an odd row goes through Single.
    pair_walk::Walk(dst, src, count, {1, false}, OverOp{});
}

void UnscaledSpanPremulOverMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    pair_walk::Walk(dst, src, count, kPremulOverWalk, PremulOverOp{});
}

void UnscaledSpanPremulOverKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    sse2::ForEachWidened(dst, src, count, [](__m128i d, __m128i s) {
        return sse2::Select(sse2::ColourLaneMask(), PremulOver(d, s), d);
    });
}

void UnscaledSpanPremulOverOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    // Raise gives opacity + (opacity >> 7), so 128 becomes 129 and 254 becomes 255.
    const __m128i o = sse2::Lanes(static_cast<int>(packed::Raise(opacity)));
    sse2::ForEachWidened(dst, src, count,
                         [o](__m128i d, __m128i s) { return PremulOver(d, sse2::MultiplyBytes(s, o)); });
}

void OverrideCompositingKernels(PixelKernelTable& t, uint32_t cpuFlags) {
    if (!(cpuFlags & kCpuMmx)) return;
    t.blendRows[kBlendCopy].opacity[0] = UnscaledSpanFadeMmx;
    t.blendRows[kBlendAlpha].plain[0] = UnscaledSpanAlphaBlendMmx;
    t.blendRows[kBlendAlpha].plain[1] = UnscaledSpanAlphaBlendKeepAlphaMmx;
    t.blendRows[kBlendAlpha].opacity[0] = UnscaledSpanAlphaBlendOpacityMmx;
    t.blendRows[kBlendOverArgb].plain[0] = t.blendRows[kBlendOverArgb].plain[1] = UnscaledSpanOverMmx;
    t.blendRows[kBlendPremulOver].plain[0] = UnscaledSpanPremulOverMmx;
    t.blendRows[kBlendPremulOver].plain[1] = UnscaledSpanPremulOverKeepAlphaMmx;
    t.blendRows[kBlendPremulOver].opacity[0] = UnscaledSpanPremulOverOpacityMmx;
    t.blendRows[kBlendPremulOverArgb].plain[0] = t.blendRows[kBlendPremulOverArgb].plain[1] = UnscaledSpanPremulOverMmx;
    // Last, because it replaces some of the slots just set; run earlier, its forms would be
    // overwritten.
    OverrideCompositingKernelsAvx2(t, cpuFlags);
}
