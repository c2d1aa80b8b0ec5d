/*
 * Tests Blt against a literal model of the whole transfer. ModelBlt copies the destination pixels,
 * has ModelClip turn placement, scale and clip into a Walk, then lets ModelWalk visit the
 * surviving pixels and apply the rule for the two images' alpha kinds. Random cases compare that
 * result with the real call under both kernel forms, and it must be computed first, because Blt
 * overwrites its destination. The smaller tests pin single rules, such as sampling order, cutting,
 * drawing an image into itself, and calls that have nothing to draw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "foundation/error_report.h"
#include "imaging/pixel_ops.h"
#include "imaging_test_support.h"
#include "transfer_models.h"

using namespace imaging_test;

namespace {

class BltTest : public ManagerFixture {};

void SetRow(GLibBg& image, int32_t y, std::initializer_list<uint32_t> values) {
    std::copy(values.begin(), values.end(), image.GetLines()[y]);
}

std::vector<uint32_t> RowOf(GLibBg& image, int32_t y) {
    return {image.GetLines()[y], image.GetLines()[y] + image.GetRect()->right};
}

// ---- A literal model of the clip step, the walks and the per-pixel rules ----

struct Walk {
    bool unscaled;
    // First source column and row, then the destination rectangle, whose right and bottom edges
    // are exclusive.
    int64_t sl, st, dl, dt, dr, db;
    // Used only when scaled. Errors count in units of 1 / dw and 1 / dh of a source pixel and run
    // below zero; reaching zero moves on one extra source pixel. 64 bits hold products such as
    // 50000 × 99997.
    int64_t xErr, yErr, xRem, yRem, xStep, yStep, dw, dh;
};

// Cuts the placement of source rectangle s at (x, y) to the clip k and returns false when nothing
// is left; w may then be half filled and must not be walked. It takes s and k as lying inside
// their images and does not cut them to the image edges.
bool ModelClip(Walk& w, int64_t x, int64_t y, GRect s, const GSize* size, GRect k) {
    const int64_t sw = s.right - s.left, sh = s.bottom - s.top;
    int64_t sl = s.left, st = s.top, sr = s.right, sb = s.bottom;
    if (!size || (size->width == sw && size->height == sh)) {
        w.unscaled = true;
        int64_t dl = x, dt = y, dr = x + sw, db = y + sh;
        // Unscaled, both sides lose the same number of pixels: placed at x = 2 with a clip
        // starting at 7, the source starts 5 columns further in.
        if (k.left - x > 0) sl += k.left - x, dl = k.left;
        if (k.top - y > 0) st += k.top - y, dt = k.top;
        if (x + sw - k.right > 0) sr -= x + sw - k.right, dr = k.right;
        if (y + sh - k.bottom > 0) sb -= y + sh - k.bottom, db = k.bottom;
        w.sl = sl, w.st = st, w.dl = dl, w.dt = dt, w.dr = dr, w.db = db;
        return sl < sr && st < sb;
    }
    w.unscaled = false;
    int64_t dl = x, dt = y, dr = x + size->width, db = y + size->height;
    w.dw = size->width, w.dh = size->height;
    // Returns before the divisions by dw and dh below.
    if (w.dw == 0 || w.dh == 0) return false;
    w.xErr = -w.dw, w.yErr = -w.dh;
    if (k.left - dl > 0) {
        // Charges the error with all skipped destination pixels at once, so that the cut walk
        // samples what the uncut one would have at the same place.
        w.xErr += sw * (k.left - dl);
        if (w.xErr > 0) {
            const int64_t q = w.xErr / w.dw;
            // Takes the q + 1 columns passed and brings the error back to -dw .. -1. With sw = 2,
            // dw = 4 and 3 pixels skipped: -4 + 6 = 2, q = 0, so sl moves one on and the error
            // becomes -2.
            sl += q + 1, w.xErr -= (q + 1) * w.dw;
        }
        dl = k.left;
    }
    if (k.top - dt > 0) {
        w.yErr += sh * (k.top - dt);
        if (w.yErr > 0) {
            const int64_t q = w.yErr / w.dh;
            st += q + 1, w.yErr -= (q + 1) * w.dh;
        }
        dt = k.top;
    }
    if (dr > k.right) dr = k.right;
    if (db > k.bottom) db = k.bottom;
    if (!(sl < sr && st < sb && dl < dr && dt < db)) return false;
    w.xStep = sw / w.dw, w.xRem = sw % w.dw, w.yStep = sh / w.dh, w.yRem = sh % w.dh;
    // Starting one lower makes the >= 0 tests in ModelWalk mean > 0, so a step that lands exactly
    // on a source boundary does not advance yet.
    --w.xErr, --w.yErr;
    w.sl = sl, w.st = st, w.dl = dl, w.dt = dt, w.dr = dr, w.db = db;
    return true;
}

// Calls fn(dx, dy, sx, sy) for each destination pixel, row by row. The flag decides whether the
// fractional step is added before or after sampling; the whole step, xStep or yStep, follows the
// sample in both orders.
template <class PixelFn>
void ModelWalk(const Walk& w, bool advanceFirst, PixelFn fn) {
    int64_t row = w.st, yErr = w.yErr;
    for (int64_t dy = w.dt; dy < w.db; ++dy) {
        if (!w.unscaled && advanceFirst) {
            yErr += w.yRem;
            if (yErr >= 0) ++row, yErr -= w.dh;
        }
        int64_t col = w.sl, xErr = w.xErr;
        for (int64_t dx = w.dl; dx < w.dr; ++dx) {
            if (w.unscaled) {
                fn(dx, dy, col++, row);
                continue;
            }
            if (advanceFirst) {
                xErr += w.xRem;
                if (xErr >= 0) ++col, xErr -= w.dw;
                fn(dx, dy, col, row);
                col += w.xStep;
            } else {
                fn(dx, dy, col, row);
                col += w.xStep;
                xErr += w.xRem;
                if (xErr >= 0) ++col, xErr -= w.dw;
            }
        }
        if (w.unscaled) {
            ++row;
        } else if (advanceFirst) {
            row += w.yStep;
        } else {
            row += w.yStep;
            yErr += w.yRem;
            if (yErr >= 0) ++row, yErr -= w.dh;
        }
    }
}

// Reads the destination as it stands, so call it before the transfer under test. Null rectangles
// mean the whole image, and a placement cut away entirely returns the pixels unchanged.
std::vector<uint32_t> ModelBlt(GLibBg& dst, GLibBg& src, int32_t x, int32_t y, uint32_t o, const GRect* srcRect,
                               const GSize* size, const GRect* clip) {
    std::vector<uint32_t> out = Pixels(dst);
    const int32_t width = dst.GetRect()->right;
    Walk w{};
    if (!ModelClip(w, x, y, srcRect ? *srcRect : *src.GetRect(), size, clip ? *clip : *dst.GetRect())) return out;
    const bool dstAlpha = dst.HasAlpha() == 1, srcAlpha = src.HasAlpha() != 0;
    ModelWalk(w, dstAlpha, [&](int64_t dx, int64_t dy, int64_t sx, int64_t sy) {
        uint32_t& d = out[size_t(dy) * width + dx];
        const uint32_t s = src.GetLines()[sy][sx];
        if (dstAlpha) {
            // Here the library's own pixel functions serve as the reference, so for alpha
            // destinations this checks the choice of rule, the clipping and the walk rather than
            // the arithmetic inside them.
            if (srcAlpha && o == 255) pixel_ops::BlendPixelArgb(d, s);
            else if (srcAlpha) pixel_ops::BlendPixelArgbOpacity(d, s, o);
            else if (o == 255) pixel_ops::CopyColourOpaque(d, s);
            else pixel_ops::BlendColourArgb(d, s, o);
        } else {
            if (!srcAlpha) d = o == 255 ? s : FadeModel(d, s, o);
            else d = o == 255 ? AlphaModel(d, s, !w.unscaled) : AlphaOpacityModel(d, s, o);
        }
    });
    return out;
}

GRect RandomRectInside(PixelSource& random, int32_t w, int32_t h) {
    // Left is at most w - 1 and the width at least 1, so the rectangle is never empty; w and h
    // must be at least 1.
    const int32_t l = int32_t(random.Below(uint32_t(w))), t = int32_t(random.Below(uint32_t(h)));
    return {l, t, l + 1 + int32_t(random.Below(uint32_t(w - l))), t + 1 + int32_t(random.Below(uint32_t(h - t)))};
}

// The transfer against the model on random placements, scales and clips (all rectangles
// inside their images), for every destination and source kind, at both kernel forms.
TEST_F(BltTest, NormalTransferMatchesTheModel) {
    PixelSource random(21);
    for (bool plain : kPlainForms) {
        ScopedKernelForms forms(plain);
        for (int i = 0; i < 3000; ++i) {
            const uint8_t dstAlpha = uint8_t(random.Below(2)), srcAlpha = uint8_t(random.Below(2));
            auto dst = MakeImage(1 + int32_t(random.Below(24)), 1 + int32_t(random.Below(12)), dstAlpha);
            auto src = MakeImage(1 + int32_t(random.Below(24)), 1 + int32_t(random.Below(12)), srcAlpha);
            FillRandom(*dst, random);
            FillRandom(*src, random);
            const int32_t dw = dst->GetRect()->right, dh = dst->GetRect()->bottom;
            const GRect srcRect = RandomRectInside(random, src->GetRect()->right, src->GetRect()->bottom);
            const GRect clip = RandomRectInside(random, dw, dh);
            const GSize size{1 + int32_t(random.Below(30)), 1 + int32_t(random.Below(16))};
            const bool scaled = random.Below(2);
            // x runs from -10 to dw + 9, so some placements miss the clip partly or wholly; the
            // model then leaves those pixels alone.
            const int32_t x = int32_t(random.Below(uint32_t(dw + 20))) - 10, y = int32_t(random.Below(uint32_t(dh + 20))) - 10;
            // 255 selects rules of its own, so it gets about a third of the cases; the others draw
            // from 1 to 254, as 0 draws nothing.
            const uint32_t o = random.Below(3) == 0 ? 255 : 1 + random.Below(254);
            const std::vector<uint32_t> expected = ModelBlt(*dst, *src, x, y, o, &srcRect, scaled ? &size : nullptr, &clip);
            EXPECT_EQ(dst->Blt(src.Get(), x, y, o, &srcRect, scaled ? &size : nullptr, &clip, 0), kGOk);
            ASSERT_EQ(Pixels(*dst), expected) << FormName(plain) << " case " << i;
        }
    }
}

// Source extent × skipped destination pixels passes 32 bits here.
TEST_F(BltTest, LargeExtentsDoNotOverflow) {
    auto src = MakeImage(50000, 1, 0);
    for (int32_t i = 0; i < 50000; ++i) src->GetBits()[i] = uint32_t(i);
    for (uint8_t dstAlpha : {0, 1}) {
        auto dst = MakeImage(3, 1, dstAlpha);
        const GSize size{100000, 1};
        // 99997 skipped pixels × 50000 = 4999850000, above 2^32. The walk then starts at column
        // 49998 and reaches 49999, the last one, by destination pixel 2.
        const std::vector<uint32_t> expected = ModelBlt(*dst, *src, -99997, 0, 255, nullptr, &size, nullptr);
        ASSERT_EQ(dst->Blt(src.Get(), -99997, 0, 255, nullptr, &size, nullptr, 0), kGOk);
        EXPECT_EQ(Pixels(*dst), expected);
        EXPECT_EQ(Pixels(*dst)[2] & 0xFFFF, 49999u);
    }
}

TEST_F(BltTest, OpacityWithoutLowByteDrawsNothing) {
    auto dst = MakeImage(4, 4, 0), src = MakeImage(4, 4, 0);
    ASSERT_EQ(src->Fill(0xFFFFFFFFu, nullptr), kGOk);
    EXPECT_EQ(dst->Blt(src.Get(), 0, 0, 0, nullptr, nullptr, nullptr, 0), kGOk);
    // 256 counts as 0 because its low byte is zero, although it lies above full opacity.
    EXPECT_EQ(dst->Blt(src.Get(), 0, 0, 256, nullptr, nullptr, nullptr, 0), kGOk);
    EXPECT_EQ(Pixels(*dst), std::vector<uint32_t>(16, 0));
}

TEST_F(BltTest, OtherTypesDrawOnlyOntoAlphaDestinations) {
    auto src = MakeImage(2, 2, 0);
    ASSERT_EQ(src->Fill(Pixel(0, 10, 20, 30), nullptr), kGOk);
    auto opaque = MakeImage(2, 2, 0), alpha = MakeImage(2, 2, 1);
    EXPECT_EQ(opaque->Blt(src.Get(), 0, 0, 255, nullptr, nullptr, nullptr, 3), kGOk);
    EXPECT_EQ(Pixels(*opaque), std::vector<uint32_t>(4, 0));
    EXPECT_EQ(alpha->Blt(src.Get(), 0, 0, 255, nullptr, nullptr, nullptr, 3), kGOk);
    EXPECT_EQ(Pixels(*alpha), std::vector<uint32_t>(4, Pixel(255, 10, 20, 30)));  // opaque source: alpha 255
}

TEST_F(BltTest, SizeEqualToTheSourceIsUnscaled) {
    auto src = MakeImage(3, 1, 1), a = MakeImage(3, 1, 0), b = MakeImage(3, 1, 0);
    SetRow(*src, 0, {Pixel(255, 1, 2, 3), Pixel(255, 4, 5, 6), Pixel(128, 7, 8, 9)});
    const GSize size{3, 1};
    ASSERT_EQ(a->Blt(src.Get(), 0, 0, 255, nullptr, &size, nullptr, 0), kGOk);
    ASSERT_EQ(b->Blt(src.Get(), 0, 0, 255, nullptr, nullptr, nullptr, 0), kGOk);
    EXPECT_EQ(Pixels(*a), Pixels(*b));
    EXPECT_EQ(RowOf(*a, 0)[0], Pixel(255, 1, 2, 3));  // unscaled: the whole value
}

TEST_F(BltTest, ClipSkipsTheFirstSourceColumns) {
    auto src = MakeImage(8, 1, 0), dst = MakeImage(12, 1, 0);
    for (int32_t i = 0; i < 8; ++i) src->GetLines()[0][i] = uint32_t(i + 1);
    const GRect clip{7, 0, 12, 1};
    ASSERT_EQ(dst->Blt(src.Get(), 2, 0, 255, nullptr, nullptr, &clip, 0), kGOk);
    EXPECT_EQ(RowOf(*dst, 0), (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0, 6, 7, 8, 0, 0}));
}

struct SamplingCase {
    int32_t srcWidth, dstWidth;
    uint8_t dstAlpha;
    std::vector<uint32_t> columns;
};

TEST_F(BltTest, NearestSamplingByDestinationKind) {
    // Doubling 2 to 4, the error starts at -5 and gains 2 a pixel, so it passes zero on the third
    // step: before the third sample on an alpha destination, after it on an opaque one. Halving 4
    // to 2 has remainder 0, so both orders agree.
    const SamplingCase cases[] = {
        {2, 4, 1, {0, 0, 1, 1}},
        {2, 4, 0, {0, 0, 0, 1}},
        {4, 2, 1, {0, 2}},
        {4, 2, 0, {0, 2}},
    };
    for (const SamplingCase& c : cases) {
        auto src = MakeImage(c.srcWidth, 1, 0), dst = MakeImage(c.dstWidth, 1, c.dstAlpha);
        for (int32_t i = 0; i < c.srcWidth; ++i) src->GetLines()[0][i] = uint32_t(i);
        const GSize size{c.dstWidth, 1};
        ASSERT_EQ(dst->Blt(src.Get(), 0, 0, 255, nullptr, &size, nullptr, 0), kGOk);
        std::vector<uint32_t> columns;
        // Each source pixel holds its own column number; the mask drops the alpha that an alpha
        // destination gains.
        for (uint32_t p : RowOf(*dst, 0)) columns.push_back(p & 0xFF);
        EXPECT_EQ(columns, c.columns) << c.srcWidth << " to " << c.dstWidth << " alpha " << int(c.dstAlpha);
    }
}

TEST_F(BltTest, SourceAlphaExtremesOntoOpaqueDestination) {
    auto src = MakeImage(2, 1, 1), dst = MakeImage(2, 1, 0);
    SetRow(*src, 0, {Pixel(0, 200, 200, 200), Pixel(255, 9, 8, 7)});
    // The fourth byte 0x33 survives under source alpha 0 and is replaced under 255, where the
    // whole source value is copied.
    SetRow(*dst, 0, {Pixel(0x33, 1, 2, 3), Pixel(0x33, 1, 2, 3)});
    ASSERT_EQ(dst->Blt(src.Get(), 0, 0, 255, nullptr, nullptr, nullptr, 0), kGOk);
    EXPECT_EQ(RowOf(*dst, 0), (std::vector<uint32_t>{Pixel(0x33, 1, 2, 3), Pixel(255, 9, 8, 7)}));
}

TEST_F(BltTest, OverlayWithoutSizeCoversTheDestinationExtent) {
    auto dst = MakeImage(4, 3, 0), colour = MakeImage(1, 1, 1);
    ASSERT_EQ(dst->Fill(Pixel(0, 100, 100, 100), nullptr), kGOk);
    ASSERT_EQ(colour->Fill(Pixel(255, 200, 200, 200), nullptr), kGOk);
    // A 1 × 1 colour stretched from (1, 1) over the destination's own extent.
    EXPECT_EQ(dst->Blt(colour.Get(), 1, 1, 255, nullptr, nullptr, nullptr, kBgBltOverlay), kGOk);
    EXPECT_EQ(RowOf(*dst, 0), std::vector<uint32_t>(4, Pixel(0, 100, 100, 100)));
    for (int32_t y = 1; y < 3; ++y) {
        const std::vector<uint32_t> row = RowOf(*dst, y);
        EXPECT_EQ(row[0], Pixel(0, 100, 100, 100));
        for (int32_t x = 1; x < 4; ++x) EXPECT_EQ(row[x], Pixel(0, 155, 155, 155)) << x;
    }
}

TEST_F(BltTest, OverlayOfEqualSizeUsesTheRowKernel) {
    ScopedKernelForms plain(true);
    auto dst = MakeImage(2, 2, 1), src = MakeImage(2, 2, 1);
    ASSERT_EQ(dst->Fill(Pixel(0x40, 100, 100, 100), nullptr), kGOk);
    ASSERT_EQ(src->Fill(Pixel(255, 200, 200, 200), nullptr), kGOk);
    const GSize size{2, 2};
    ASSERT_EQ(dst->Blt(src.Get(), 0, 0, 255, nullptr, &size, nullptr, kBgBltOverlay), kGOk);
    // The destination's alpha 0x40 is kept, and the colours match the stretched overlay above.
    EXPECT_EQ(Pixels(*dst), std::vector<uint32_t>(4, Pixel(0x40, 155, 155, 155)));
}

// Rectangles reaching outside either image are cut to it: what lies inside is drawn as
// when the caller had cut it, and nothing outside is touched.
TEST_F(BltTest, RectanglesOutsideTheImagesAreCut) {
    auto src = MakeImage(4, 4, 0), dst = MakeImage(6, 6, 0), expected = MakeImage(6, 6, 0);
    for (int32_t i = 0; i < 16; ++i) src->GetBits()[i] = uint32_t(i + 1);
    const GRect wideSource{-2, -2, 9, 9};
    const GRect wideClip{-50, -50, 500, 500};
    ASSERT_EQ(dst->Blt(src.Get(), 1, 1, 255, &wideSource, nullptr, &wideClip, 0), kGOk);
    const GRect inside{0, 0, 4, 4};
    // The source rectangle starts at -2 and is placed at 1, so source pixel 0 falls on 1 + 2 = 3;
    // of four columns from there, three fit in a width of 6.
    ASSERT_EQ(expected->Blt(src.Get(), 3, 3, 255, &inside, nullptr, nullptr, 0), kGOk);
    EXPECT_EQ(Pixels(*dst), Pixels(*expected));
}

// Drawn into itself, an image gives what a copy of it would have given, on every path.
TEST_F(BltTest, AnImageDrawnIntoItselfReadsItsPixelsBeforeWritingThem) {
    auto shifted = MakeImage(4, 4, 0);
    for (int32_t i = 0; i < 16; ++i) shifted->GetBits()[i] = uint32_t(i);
    ASSERT_EQ(shifted->Blt(shifted.Get(), 1, 0, 255, nullptr, nullptr, nullptr, 0), kGOk);
    // Copying left to right in place would smear the first value of each row over all of it: 0, 0,
    // 0, 0 rather than 0, 0, 1, 2.
    EXPECT_EQ(Pixels(*shifted), (std::vector<uint32_t>{0, 0, 1, 2, 4, 4, 5, 6, 8, 8, 9, 10, 12, 12, 13, 14}));

    PixelSource random(41);
    for (bool plain : kPlainForms) {
        ScopedKernelForms forms(plain);
        for (int i = 0; i < 1500; ++i) {
            // Some rows wider than the pieces the walks handle at a time.
            const bool wide = i % 10 == 0;
            const int32_t w = wide ? 1000 + int32_t(random.Below(1400)) : 1 + int32_t(random.Below(24));
            const int32_t h = wide ? 1 + int32_t(random.Below(3)) : 1 + int32_t(random.Below(12));
            auto image = MakeImage(w, h, uint8_t(random.Below(2)));
            FillRandom(*image, random);
            auto expected = MakeImage(w, h, 0);
            ASSERT_EQ(expected->CopyFrom(image.Get()), kGOk);
            // Drawing from a separate copy cannot overlap, so expected holds what the
            // self-transfer has to match.
            auto copy = MakeImage(w, h, 0);
            ASSERT_EQ(copy->CopyFrom(image.Get()), kGOk);
            const GRect srcRect = RandomRectInside(random, w, h);
            const GSize size{1 + int32_t(random.Below(uint32_t(w + w / 2))), 1 + int32_t(random.Below(uint32_t(h + 4)))};
            const bool scaled = random.Below(2);
            const int32_t x = int32_t(random.Below(uint32_t(w))) - w / 4, y = int32_t(random.Below(uint32_t(h))) - h / 4;
            const uint32_t o = random.Below(3) == 0 ? 255 : 1 + random.Below(254);
            const int32_t types[] = {kBgBltNormal, kBgBltAdditive, kBgBltSmooth, kBgBltOverlay};
            const int32_t type = types[random.Below(4)];
            ASSERT_EQ(expected->Blt(copy.Get(), x, y, o, &srcRect, scaled ? &size : nullptr, nullptr, type), kGOk);
            ASSERT_EQ(image->Blt(image.Get(), x, y, o, &srcRect, scaled ? &size : nullptr, nullptr, type), kGOk);
            ASSERT_EQ(Pixels(*image), Pixels(*expected)) << FormName(plain) << " case " << i << " type " << type;
        }
    }
}

TEST_F(BltTest, ImagesWithoutPixelsDrawNothing) {
    auto dst = MakeImage(2, 2, 0);
    ref_ptr<GLibBg> empty(new GLibBg);
    EXPECT_EQ(dst->Blt(empty.Get(), 0, 0, 255, nullptr, nullptr, nullptr, 0), kGOk);
    // Missing pixels count as nothing to draw, not as a failure, whichever side lacks them.
    EXPECT_EQ(empty->Blt(dst.Get(), 0, 0, 255, nullptr, nullptr, nullptr, 0), kGOk);
}

// Thrown by the fatal-exit handler so that control leaves Blt and the test can go on to check the
// message.
struct FatalExit : std::runtime_error {
    FatalExit() : std::runtime_error("fatal") {}
};

TEST_F(BltTest, NullSourceIsFatal) {
    std::vector<std::string> boxes;
    SetMessageBoxHandler([&](const std::string& text, const std::string&, MessageBoxKind) {
        boxes.push_back(text);
        return true;
    });
    SetFatalExitHandler([](int code) {
        EXPECT_EQ(code, -1);
        throw FatalExit();
    });
    auto dst = MakeImage(2, 2, 0);
    EXPECT_THROW((void)dst->Blt(nullptr, 0, 0, 255, nullptr, nullptr, nullptr, 0), FatalExit);  // best-effort
    // EXPECT_THROW catches the exception, so this clean-up is reached; the message handler refers
    // to boxes and must go before it does.
    SetFatalExitHandler(nullptr);
    SetMessageBoxHandler(nullptr);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0], "GLibBg::Blt \x83\x5C\x81\x5B\x83\x58\x89\xE6\x91\x9C\x82\xAA\x8E\x77\x92\xE8\x82\xB3\x82\xEA"
                        "\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1");
}

}  // namespace
