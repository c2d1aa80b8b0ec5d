/*
 * Computes, in plain integer arithmetic, the row that a pixel kernel must leave in its
 * destination, with one function for each kernel entry name. Three builders fill a single map with
 * compositing spans, channel blends and weighted modes; the map is made on the first lookup and
 * only read afterwards. Model() turns an AVX2 name into its Mmx name and hands out the stored
 * function by reference. Many entries apply one rule to each pixel alone, while the pair walks let
 * a pixel's result depend on its neighbour and, for some, on the alignment of the kernel's own
 * destination. Out-of-range channels and unknown names are reported as test failures.
 */
#include "kernel_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "imaging/blend_curve_tables.h"
#include "imaging/kernel_lookup_tables.h"

namespace kernel_models {
namespace {

// L with divisor 128, the weight of the vector blend modes.
int L7(int x, int y, int w) { return x + FloorDiv((y - x) * w, 128); }

// Channels are held as int so that a rule that runs below 0 or above 255 is still visible when
// Join packs them.
struct Px {
    int c[4];
};
uint32_t Join(const Px& p) {
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        // A non-fatal check: the mask below still cuts the value to eight bits, so a bad channel
        // cannot spill into its neighbours and the row is computed to its end.
        EXPECT_TRUE(p.c[c] >= 0 && p.c[c] <= 255) << "model channel out of range: " << p.c[c];
        out |= uint32_t(p.c[c] & 0xFF) << (8 * c);
    }
    return out;
}

using PixelFn = std::function<uint32_t(uint32_t d, uint32_t s, uint32_t op)>;

// Lifts a pixel rule to a row. e[i] is read as the old destination and then overwritten, so the
// rule sees each destination pixel once; the kernel's own destination pointer is ignored because
// no such rule depends on alignment.
RowModel PerPixel(PixelFn f) {
    return [f](uint32_t* e, const uint32_t* s, int32_t n, uint32_t op, const uint32_t*) {
        for (int32_t i = 0; i < n; ++i) e[i] = f(e[i], s[i], op);
    };
}

// Colour channels from f(dc, sc), alpha given.
template <class F>
uint32_t Colour(uint32_t d, uint32_t s, F f, int alpha) {
    Px out{};
    for (int c = 0; c < 3; ++c) out.c[c] = f(Ch(d, c), Ch(s, c));
    out.c[3] = alpha;
    return Join(out);
}

// All four channels from f(dc, sc).
template <class F>
uint32_t AllFour(uint32_t d, uint32_t s, F f) {
    // The alpha goes through the same f, as f(da, sa), with no special treatment.
    return Colour(d, s, f, f(Ch(d, 3), Ch(s, 3)));
}

// ---- compositing ----

int OverWeight(int a, int da) { return StraightOverWeightTable[a][da]; }

// The pair walk of the vector forms: the first pixel alone when asked for and the
// destination is not 8-byte aligned and the row is longer than the margin; pairs while more
// pixels than the margin remain; then single pixels.
using SingleFn = std::function<uint32_t(uint32_t d, uint32_t s)>;
using PairFn = std::function<void(uint32_t* d, const uint32_t* s)>;

// single and pair are factories: they are called once for each row with its opacity and return the
// rules for that row. The margin must be at least 1, since a pair starts only when more than
// margin pixels remain and would otherwise run past the end.
RowModel PairWalk(int margin, bool alignFirst, std::function<SingleFn(uint32_t op)> single,
                  std::function<PairFn(uint32_t op)> pair) {
    return [=](uint32_t* e, const uint32_t* s, int32_t n, uint32_t op, const uint32_t* dst) {
        if (n <= 0) return;
        const SingleFn one = single(op);
        const PairFn two = pair(op);
        int32_t i = 0;
        // Alignment is tested on dst, where the kernel writes, because e is a separate copy that
        // may be aligned differently. Pixels are four bytes, so one single step reaches an 8-byte
        // boundary.
        if (alignFirst && reinterpret_cast<uintptr_t>(dst) % 8 != 0 && n > margin) {
            e[0] = one(e[0], s[0]);
            i = 1;
        }
        // With margin 4 and n = 7, an unaligned row is 1 single, 1 pair and 4 singles, while an
        // aligned row is 2 pairs and 3 singles. The split matters because the single and pair
        // rules can give different results for the same pixel.
        while (n - i > margin) {
            two(e + i, s + i);
            i += 2;
        }
        for (; i < n; ++i) e[i] = one(e[i], s[i]);
    };
}

// Reads two source pixels, so it may only be called from a pair rule.
bool BothAlpha(const uint32_t* s, int alpha) { return Ch(s[0], 3) == alpha && Ch(s[1], 3) == alpha; }

void AddCompositing(std::map<std::string, RowModel>& m) {
    // The plain forms, and the vector forms that keep to a per-pixel rule, follow the span
    // rule of their name.
    const std::pair<const char*, span::Model> kPerPixel[] = {
        {"BltCopyWhole", span::Copy},
        {"UnscaledSpanCopyKeepAlpha", span::CopyKeepAlpha},
        {"UnscaledSpanFade", span::Fade},
        {"UnscaledSpanFadeKeepAlpha", span::FadeKeepAlpha},
        {"UnscaledSpanAlphaBlend", span::AlphaBlend},
        {"UnscaledSpanAlphaBlendKeepAlpha", span::AlphaBlendKeepAlpha},
        {"UnscaledSpanAlphaBlendOpacity", span::AlphaBlendOpacity},
        {"UnscaledSpanAlphaBlendOpacityKeepAlpha", span::AlphaBlendOpacityKeepAlpha},
        {"UnscaledSpanPremulOver", span::PremulOver},
        {"UnscaledSpanPremulOverKeepAlpha", span::PremulOverKeepAlpha},
        {"UnscaledSpanPremulOverOpacity", span::PremulOverOpacity},
        {"UnscaledSpanPremulOverOpacityKeepAlpha", span::PremulOverOpacityKeepAlpha},
        {"UnscaledSpanCopyOpaque", span::CopyOpaque},
        {"UnscaledSpanOpaqueOverOpacity", span::OpaqueOverOpacity},
        {"UnscaledSpanOver", span::Over},
        {"UnscaledSpanOverOpacity", span::OverOpacity},
        {"UnscaledSpanPremulOverArgb", span::PremulOverArgb},
        {"UnscaledSpanPremulOverArgbOpacity", span::PremulOverArgbOpacity},
        {"UnscaledSpanAlphaOverArgb", span::AlphaOverArgb},
        {"UnscaledSpanAlphaOverArgbOpacity", span::AlphaOverArgbOpacity},
        {"UnscaledSpanOpaqueOverArgbOpacity", span::OpaqueOverArgbOpacity},
        {"UnscaledSpanFadeMmx", span::FadeAllChannels},
        {"UnscaledSpanAlphaBlendKeepAlphaMmx", span::AlphaBlendKeepAlpha},
        {"UnscaledSpanPremulOverOpacityMmx", span::PremulOverRaisedOpacityAll},
        // The vector forms of the nearest scaled spans take no pair shortcuts.
        {"ScaledSpanAlphaBlendMmx", span::AlphaBlendAllChannels},
        {"ScaledSpanPremulOverMmx", span::PremulOverAll},
    };
    for (const auto& [entry, model] : kPerPixel) m[entry] = PerPixel(model);
    // The reverse of the copy that keeps alpha: the colour stays and only the alpha byte is taken
    // from the source.
    m["UnscaledSpanCopyAlpha"] =
        PerPixel([](uint32_t d, uint32_t s, uint32_t) { return (d & 0x00FFFFFFu) | (s & 0xFF000000u); });
    m["UnscaledSpanPremulOverKeepAlphaMmx"] =
        PerPixel([](uint32_t d, uint32_t s, uint32_t) { return WithAlpha(PremulOverAllChannels(s, d), Alpha(d)); });

    // The vector forms with pair shortcuts.
    m["UnscaledSpanAlphaBlendMmx"] = PairWalk(
        4, true,
        [](uint32_t) {
            // The opaque shortcut changes the result: a lerp at weight 255 from 0 to 255 gives
            // 65025 / 256 = 254, while the copy gives 255.
            return [](uint32_t d, uint32_t s) { return Ch(s, 3) == 255 ? s : LerpAll(d, s, Alpha(s)); };
        },
        [](uint32_t) {
            return [](uint32_t* d, const uint32_t* s) {
                if (BothAlpha(s, 0)) return;
                // The copy needs both source pixels opaque. An opaque pixel beside a translucent
                // one is lerped at weight 255 and may end one step short of the source, unlike in
                // the single rule.
                for (int k = 0; k < 2; ++k) d[k] = BothAlpha(s, 255) ? s[k] : LerpAll(d[k], s[k], Alpha(s[k]));
            };
        });
    m["UnscaledSpanAlphaBlendOpacityMmx"] = PairWalk(
        2, true,
        [](uint32_t op) {
            // The whole pixel is multiplied, not just its alpha, so the colour bits below the
            // alpha can carry into the weight. For s = 0x01FFFFFF and op = 200 the weight is 1,
            // whereas the pair rule below gets 1 * 200 / 256 = 0.
            return [op](uint32_t d, uint32_t s) { return LerpAll(d, s, uint32_t((uint64_t(s) * op) >> 32)); };
        },
        [](uint32_t op) {
            return [op](uint32_t* d, const uint32_t* s) {
                if (BothAlpha(s, 0)) return;
                for (int k = 0; k < 2; ++k) d[k] = LerpAll(d[k], s[k], Alpha(s[k]) * op / 256);
            };
        });
    m["UnscaledSpanOverMmx"] = PairWalk(
        1, false, [](uint32_t) { return [](uint32_t d, uint32_t s) { return OverTables(d, s, Alpha(s)); }; },
        [](uint32_t) {
            return [](uint32_t* d, const uint32_t* s) {
                // This early return affects the result. A transparent pixel whose neighbour is not
                // transparent goes through the alpha formula below, and over da = 0 that gives 255
                // - 255 * 255 / 256 = 1 instead of leaving 0.
                if (BothAlpha(s, 0)) return;
                for (int k = 0; k < 2; ++k) {
                    if (BothAlpha(s, 255)) {
                        d[k] = s[k];
                        continue;
                    }
                    const int sa = Ch(s[k], 3), da = Ch(d[k], 3);
                    // The weight comes from the same table as in the single rule, but the alpha is
                    // calculated here instead of being read from the alpha table. For sa = da =
                    // 128 it is 255 - 127 * 127 / 256 = 192.
                    const int w = OverWeight(sa, da);
                    d[k] = Colour(d[k], s[k], [w](int x, int y) { return L(x, y, w); },
                                  255 - (255 - sa) * (255 - da) / 256);
                }
            };
        });
    const RowModel premulOverMmx = PairWalk(
        2, true, [](uint32_t) { return [](uint32_t d, uint32_t s) { return PremulOverAllChannels(s, d); }; },
        [](uint32_t) {
            return [](uint32_t* d, const uint32_t* s) {
                // Tests the whole pixels, not only their alpha: a premultiplied pixel with alpha 0
                // and a non-zero colour still adds light to the destination.
                if (s[0] == 0 && s[1] == 0) return;
                // Two opaque pixels are copied; otherwise an opaque source leaves a remainder of 1
                // over any non-zero channel. With sc = 10 and dc = 200 the formula gives 10 + 200
                // - 199 = 11. The single rule has no such shortcut and gives 11 as well.
                for (int k = 0; k < 2; ++k) d[k] = BothAlpha(s, 255) ? s[k] : PremulOverAllChannels(s[k], d[k]);
            };
        });
    m["UnscaledSpanPremulOverMmx"] = premulOverMmx;
    m["UnscaledSpanPremulOverArgbMmx"] = premulOverMmx;
}

// ---- channel blends (types 4-10) ----

int AddF(int x, int y) { return std::min(255, x + y); }
int LinearBurnF(int x, int y) { return std::max(0, x + y - 255); }
// Dividing by 256 means white does not preserve the other operand: 255 * 255 / 256 = 254.
int MultiplyF(int x, int y) { return x * y / 256; }
int DodgeF(int x, int y) {
    const int64_t p = int64_t(x) * ReciprocalTable[255 - y];
    // From 65536 upwards the quotient would be 256 or more, so the result saturates at 255.
    return p < 65536 ? int(p / 256) : 255;
}
int DarkenF(int x, int y) { return std::min(x, y); }
int LightenF(int x, int y) { return std::max(x, y); }
// Black on black gives 255 - 254 = 1, not 0, because of the division by 256.
int ScreenF(int x, int y) { return 255 - (255 - x) * (255 - y) / 256; }
// Opacity for these types is applied to the source before the blend: y = 200 at op = 128 becomes
// 100 here and 255 - 55 * 128 / 256 = 228 in TowardsWhite.
int TowardsBlack(int y, int op) { return y * op / 256; }
int TowardsWhite(int y, int op) { return 255 - (255 - y) * op / 256; }

using ChannelF = int (*)(int, int);

// The loop over types must come before the vector entries, because those copy finished models out
// of the map; operator[] on a name not yet filled would insert and copy an empty function.
void AddChannel(std::map<std::string, RowModel>& m) {
    struct Type {
        const char* name;
        ChannelF f;
        int (*adjust)(int y, int op);  // null: lerp towards F by the opacity
    };
    const Type types[] = {{"Add", AddF, TowardsBlack},         {"LinearBurn", LinearBurnF, TowardsWhite},
                          {"Multiply", MultiplyF, TowardsWhite}, {"Dodge", DodgeF, TowardsBlack},
                          {"Darken", DarkenF, nullptr},          {"Lighten", LightenF, nullptr},
                          {"Screen", ScreenF, TowardsBlack}};
    for (const Type& t : types) {
        const std::string name = std::string("UnscaledSpan") + t.name;
        const ChannelF f = t.f;
        const auto adjust = t.adjust;
        // Without opacity onto no alpha: Add, LinearBurn, Darken and Lighten on all four
        // bytes; Screen alpha 255; Multiply and Dodge alpha 0.
        const bool allFour = f == AddF || f == LinearBurnF || f == DarkenF || f == LightenF;
        const int opaqueAlpha = f == ScreenF ? 255 : 0;
        m[name] = PerPixel([=](uint32_t d, uint32_t s, uint32_t) {
            return allFour ? AllFour(d, s, f) : Colour(d, s, f, opaqueAlpha);
        });
        m[name + "KeepAlpha"] = PerPixel([=](uint32_t d, uint32_t s, uint32_t) { return Colour(d, s, f, Ch(d, 3)); });
        // With opacity: Add and LinearBurn keep the destination alpha in both modes.
        const bool opacityKeeps = f == AddF || f == LinearBurnF;
        for (bool keep : {false, true}) {
            // The stored function captures by value, as it runs long after this builder has
            // returned. The inner lambdas may capture by reference because Colour calls them at
            // once.
            m[name + "Opacity" + (keep ? "KeepAlpha" : "")] = PerPixel([=](uint32_t d, uint32_t s, uint32_t op) {
                const int alpha = keep || opacityKeeps ? Ch(d, 3) : 0;
                if (adjust) return Colour(d, s, [&](int x, int y) { return f(x, adjust(y, int(op))); }, alpha);
                // Blends at full strength first and then moves the destination towards that
                // result: for Darken, x = 200, y = 100 and op = 128 give L(200, 100, 128) = 150.
                return Colour(d, s, [&](int x, int y) { return L(x, f(x, y), int(op)); }, alpha);
            });
        }
    }
    // Vector forms: the plain colours; onto no alpha Multiply and Screen take their
    // operation on the alpha bytes too (with the adjusted source alpha under opacity).
    for (const char* same : {"Add", "AddKeepAlpha", "AddOpacity", "LinearBurn", "LinearBurnKeepAlpha",
                             "LinearBurnOpacity", "MultiplyKeepAlpha", "MultiplyOpacityKeepAlpha", "Darken",
                             "DarkenKeepAlpha", "Lighten", "LightenKeepAlpha", "ScreenKeepAlpha",
                             "ScreenOpacityKeepAlpha"})
        m[std::string("UnscaledSpan") + same + "Mmx"] = m[std::string("UnscaledSpan") + same];
    // One vector kernel serves both opacity entries of Add and of LinearBurn.
    m["UnscaledSpanAddOpacityKeepAlphaMmx"] = m["UnscaledSpanAddOpacity"];
    m["UnscaledSpanLinearBurnOpacityKeepAlphaMmx"] = m["UnscaledSpanLinearBurnOpacity"];
    m["UnscaledSpanMultiplyMmx"] = PerPixel([](uint32_t d, uint32_t s, uint32_t) { return AllFour(d, s, MultiplyF); });
    // The source alpha is adjusted like a colour: sa = 128 at op = 128 becomes 255 - 127 * 128 /
    // 256 = 192, and over da = 255 the alpha is 255 * 192 / 256 = 191.
    m["UnscaledSpanMultiplyOpacityMmx"] = PerPixel([](uint32_t d, uint32_t s, uint32_t op) {
        return AllFour(d, s, [op](int x, int y) { return MultiplyF(x, TowardsWhite(y, int(op))); });
    });
    m["UnscaledSpanScreenMmx"] = PerPixel([](uint32_t d, uint32_t s, uint32_t) { return AllFour(d, s, ScreenF); });
    m["UnscaledSpanScreenOpacityMmx"] = PerPixel([](uint32_t d, uint32_t s, uint32_t op) {
        return AllFour(d, s, [op](int x, int y) { return ScreenF(x, TowardsBlack(y, int(op))); });
    });
}

// ---- weighted blend modes (types 16-31) ----

const char* const kModeNames[16] = {"Normal",    "Add",       "LinearBurn", "Multiply",    "Screen",     "Overlay",
                                    "HardLight", "SoftLight", "Dodge",      "PremulDodge", "Burn",       "Lighten",
                                    "Darken",    "Difference", "PremulDifference", "Exclusion"};

// These two types scale the source by the weight before blending and take no lerp afterwards.
bool IsPremultipliedMode(int type) { return type == 25 || type == 30; }

// B(dc, sc) of the plain forms.
int PlainBlend(int type, int dc, int sc) {
    // Types 25 and 30 have no case because both weighted rules handle them before calling this;
    // reaching the end fails the test.
    switch (type) {
    case 16: return sc;
    case 17: return std::min(dc + sc, 255);
    case 18: return std::max(dc + sc - 255, 0);
    case 19: return dc * sc / 256;
    // Can reach 256, as 255 + 255 - 254 does. The lerp that follows still ends at 255 or below,
    // since its weight is always less than its divisor.
    case 20: return dc + sc - sc * dc / 256;
    case 21: return OverlayTable[sc][dc];
    // The same table as type 21 with the operands swapped, so the source takes the role that the
    // destination has there.
    case 22: return OverlayTable[dc][sc];
    case 23: return SoftCurveTable[sc][dc];
    case 24: return DodgeTable[sc][dc];
    case 26: return BurnTable[sc][dc];
    case 27: return std::max(dc, sc);
    case 28: return std::min(dc, sc);
    case 29: return std::abs(dc - sc);
    case 31: return dc + sc - 2 * sc * dc / 256;
    }
    ADD_FAILURE() << "no blend function for type " << type;
    return 0;
}

uint32_t WeightedPlain(int type, uint32_t d, uint32_t s, int a, bool keepAlpha) {
    // Without keepAlpha the result alpha is 0, except for type 30, which keeps the destination
    // alpha in both variants.
    const int alpha = keepAlpha || type == 30 ? Ch(d, 3) : 0;
    if (IsPremultipliedMode(type)) {
        return Colour(d, s, [&](int x, int y) {
            const int premultiplied = y * a / 256;
            return type == 25 ? int(DodgeTable[premultiplied][x]) : std::abs(x - premultiplied);
        }, alpha);
    }
    return Colour(d, s, [&](int x, int y) { return L(x, PlainBlend(type, x, y), a); }, alpha);
}

// B of the MMX rules on one lane; the alpha lane of the table modes blends towards sa.
int VectorBlend(int type, int x, int y, bool alphaLane) {
    // The deciding operand selects the branch: 64 with 200 gives 12800 / 128 = 100, and 200 with
    // 100 gives 600 - 156 - 255 = 189. It is the destination for type 21 and the source for type
    // 22.
    auto overlay = [](int deciding, int other) {
        const int m = deciding * other / 128;
        return deciding < 128 ? m : 2 * (deciding + other) - m - 255;
    };
    if (type == 21) return overlay(x, y);
    if (type == 22) return overlay(y, x);
    if (alphaLane && (type == 23 || type == 24 || type == 26)) return y;
    return PlainBlend(type, x, y);
}

// w is a halved alpha with divisor 128, so it is at most 127. Even an opaque source therefore
// falls short of a full replacement: in type 16, x = 0 and y = 255 give 255 * 127 / 128 = 253.
uint32_t WeightedVector(int type, uint32_t d, uint32_t s, int w, bool keepAlpha) {
    Px out{};
    for (int c = 0; c < 4; ++c) {
        const int x = Ch(d, c), y = Ch(s, c);
        if (c == 3 && keepAlpha) {
            out.c[c] = x;
        } else if (IsPremultipliedMode(type)) {
            const int premultiplied = y * w / 128;
            // On the alpha lane type 25 stores the scaled source alpha itself, while type 30 takes
            // the difference there as on the colours.
            out.c[c] = type == 30 ? std::abs(x - premultiplied) : c == 3 ? premultiplied : DodgeTable[premultiplied][x];
        } else {
            // The clamp is needed: overlay of 255 with 255 gives 1020 - 508 - 255 = 257, and the
            // lerp from 255 at w = 127 then reaches 256.
            out.c[c] = Clamp(L7(x, VectorBlend(type, x, y, c == 3), w));
        }
    }
    return Join(out);
}

void AddWeighted(std::map<std::string, RowModel>& m) {
    for (int type = 16; type < 32; ++type) {
        const std::string name = std::string("UnscaledSpanBlend") + kModeNames[type - 16];
        for (bool opacity : {false, true}) {
            for (bool keep : {false, true}) {
                const std::string variant = std::string(opacity ? "Opacity" : "") + (keep ? "KeepAlpha" : "");
                m[name + variant] = PerPixel([=](uint32_t d, uint32_t s, uint32_t op) {
                    const int a = opacity ? int(op) * Ch(s, 3) / 256 : Ch(s, 3);
                    return WeightedPlain(type, d, s, a, keep);
                });
                m[name + variant + "Mmx"] = PerPixel([=](uint32_t d, uint32_t s, uint32_t op) {
                    // The alpha is halved before the opacity is applied, and the order matters: sa
                    // = 3 at op = 200 gives 1 * 200 / 256 = 0, whereas halving last would give 1.
                    const int w = opacity ? (Ch(s, 3) >> 1) * int(op) / 256 : Ch(s, 3) >> 1;
                    return WeightedVector(type, d, s, w, keep);
                });
            }
        }
    }
}

const std::map<std::string, RowModel>& Models() {
    // Built once, on first use, and not changed afterwards, so references handed out by Model()
    // stay valid.
    static const std::map<std::string, RowModel> models = [] {
        std::map<std::string, RowModel> m;
        AddCompositing(m);
        AddChannel(m);
        AddWeighted(m);
        return m;
    }();
    return models;
}

}  // namespace

// An AVX2 form has the results of its SSE2 form, pairing included.
std::string ModelName(const std::string& entry) {
    // The length check keeps the subtraction from wrapping on names shorter than the suffix.
    // "UnscaledSpanAddAvx2" becomes "UnscaledSpanAddMmx"; other names pass unchanged.
    const size_t avx2 = entry.size() >= 4 ? entry.size() - 4 : std::string::npos;
    if (avx2 != std::string::npos && entry.compare(avx2, 4, "Avx2") == 0) return entry.substr(0, avx2) + "Mmx";
    return entry;
}

const RowModel& Model(const std::string& entry) {
    // Static so that a reference can be returned after a failed lookup. It is empty, and calling
    // it throws std::bad_function_call.
    static const RowModel none;
    const auto it = Models().find(ModelName(entry));
    if (it != Models().end()) return it->second;
    ADD_FAILURE() << "no model for " << entry;
    return none;
}

// Looks up by the same name mapping as Model() but does not fail the test when the entry is
// unknown.
bool HasModel(const std::string& entry) { return Models().count(ModelName(entry)) != 0; }

// blendType must be 16-31, as it indexes the name array directly.
const char* WeightedModeName(int32_t blendType) { return kModeNames[blendType - 16]; }

}  // namespace kernel_models
