// The cross fade: even and rule blends against a per-byte model at the start, middle and
// end, the ramp of the rule, the rule's tiling, reversal and pictures of other sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "foundation/easing.h"
#include "imaging/cpu_features.h"
#include "imaging/glib_alpha_map.h"
#include "imaging/pixel_kernel_table.h"
#include "scene/transitions/cross_fade_rows.h"
#include "scene/transitions/sf_cross_fade.h"
#include "scene_fixture.h"

namespace {

using scene_test::SceneFixture;

// Each byte: to + 2 × floor((from − to) × k / 65536), not below 0.
uint32_t ModelMix(uint32_t from, uint32_t to, int32_t k) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int32_t f = (from >> shift) & 0xFF, t = (to >> shift) & 0xFF;
        // The floor goes towards minus infinity, so a rising byte can overshoot. From 0 to 255 at
        // k = 32640 the product is -127.002, floored to -128, which gives 255 - 256 = -1; the
        // clamp then makes it 0. From 255 to 0 the same k gives 2 × 127 = 254.
        const int32_t v = t + 2 * int32_t(std::floor(double(f - t) * k / 65536.0));
        out |= uint32_t(std::clamp(v, 0, 255)) << shift;
    }
    return out;
}

class CrossFadeTest : public SceneFixture {
protected:
    CrossFadeTest() {
        // gtest builds the fixture anew for each test, so this registration runs before every test
        // body and must succeed each time.
        EXPECT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibAlphaMap, new GLibFactory<GLibAlphaMap>), kGOk);
    }

    // All 32 bits are random, the top byte included, because the model mixes four bytes a pixel
    // and the tests compare them all.
    ref_ptr<IGBg> Noise(int32_t width, int32_t height) {
        ref_ptr<IGBg> image = Solid(width, height, 0);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) image->GetLines()[y][x] = uint32_t(random());
        return image;
    }
    // The bytes go in row by row with no padding and no length check, so the caller must pass no
    // more than width × height of them.
    ref_ptr<IGAlphaMap> Rule(int32_t width, int32_t height, const std::vector<uint8_t>& bytes) {
        ref_ptr<IGAlphaMap> map(new GLibAlphaMap);
        EXPECT_EQ(map->Create(width, height), kGOk);
        std::copy(bytes.begin(), bytes.end(), map->GetBits());
        return map;
    }
    // Returns a copy, so a map can be compared with the bytes it held before a fade used it.
    std::vector<uint8_t> Bytes(IGAlphaMap* map) {
        const GSize& size = *map->GetSize();
        return std::vector<uint8_t>(map->GetBits(), map->GetBits() + size.width * size.height);
    }

    // The fixed seed, with a new fixture for each test, gives a test the same pictures on every
    // run.
    std::mt19937 random{7};
};

TEST_F(CrossFadeTest, TheEvenBlendFollowsTheModelFromTheOldPictureToTheNew) {
    // Seven pixels a row: four in one step and three one at a time.
    ref_ptr<IGBg> from = Noise(7, 3), to = Noise(7, 3), dst = Solid(7, 3, 0);
    ref_ptr<SfCrossFade> fade(new SfCrossFade(kEaseLinear));
    fade->SetSource(100, from.Get());
    for (const int32_t elapsed : {0, 50, 100}) {
        fade->Progress(100, elapsed, to.Get());
        fade->Draw(dst.Get(), nullptr, to.Get());
        // The level runs down from 255 to 0 as time passes, and k is the level times 128. At the
        // start that is 32640, not 32768, so even the first frame is not an exact copy of the old
        // picture.
        const int32_t level = fade->GetLevel();
        EXPECT_EQ(level, elapsed == 0 ? 255 : elapsed == 50 ? 127 : 0);
        for (int32_t y = 0; y < 3; ++y) {
            for (int32_t x = 0; x < 7; ++x) {
                const uint32_t f = from->GetLines()[y][x], t = to->GetLines()[y][x], out = dst->GetLines()[y][x];
                EXPECT_EQ(out, ModelMix(f, t, level * 128)) << elapsed << " at " << x << "," << y;
                // At level 0 the difference term vanishes, so the last frame must equal the new
                // picture in all 32 bits.
                if (elapsed == 100) {
                    EXPECT_EQ(out, t);
                }
                // Two is the largest loss at k = 32640: a byte going from 2 to 0 gives
                // floor(0.996) = 0 and so comes out as 0. The level is checked in the loop
                // condition, so the later frames skip this loop.
                for (int shift = 0; shift < 32 && elapsed == 0; shift += 8) {
                    EXPECT_LE(std::abs(int32_t((out >> shift) & 0xFF) - int32_t((f >> shift) & 0xFF)), 2);
                }
            }
        }
    }
}

// Both forms of the even row against the model: rows of every length up to 40 cover the
// steps of eight, of four and the single pixels.
TEST_F(CrossFadeTest, BothFormsOfTheEvenRowFollowTheModel) {
    using Row = void (*)(uint32_t*, const uint32_t*, const uint32_t*, int32_t, int16_t);
    const Row forms[] = {CrossFadeRowEvenSse2, CrossFadeRowEvenAvx2};
    SetupPixelKernels();
    for (const Row row : forms) {
        // On a processor without AVX2 this form is passed over without a failure, and only the
        // SSE2 form is tested.
        if (row == CrossFadeRowEvenAvx2 && !(KernelCpuFlags & kCpuAvx2)) continue;
        for (int32_t n = 0; n <= 40; ++n) {
            // The extra element is a guard: a row that finished its tail with a whole step would
            // overwrite the marker at out[n]. It also gives length 0 something to check.
            std::vector<uint32_t> from(size_t(n) + 1), to(size_t(n) + 1), out(size_t(n) + 1, 0x5A5A5A5Au);
            for (int32_t i = 0; i < n; ++i) from[i] = uint32_t(random()), to[i] = uint32_t(random());
            // The factor stays a multiple of 128 from 0 to 32640, which fits int16_t; 256 × 128
            // would not.
            const int16_t k = int16_t((random() % 256) * 128);
            row(out.data(), from.data(), to.data(), n, k);
            for (int32_t i = 0; i < n; ++i) ASSERT_EQ(out[i], ModelMix(from[i], to[i], k)) << n << " at " << i;
            EXPECT_EQ(out[size_t(n)], 0x5A5A5A5Au) << n;
        }
    }
}

TEST_F(CrossFadeTest, HalfWayBetween200And0Is100) {
    const uint32_t from[5] = {0xC8C8C8C8, 0xC8C8C8C8, 0xC8C8C8C8, 0xC8C8C8C8, 0xC8C8C8C8};
    const uint32_t to[5] = {};
    uint32_t out[5];
    // With k = 16384 the product is 200 × 16384 / 65536 = 50 exactly, doubled to 100 or 0x64, so
    // no rounding hides an error. Five pixels take one step of four and one single pixel.
    CrossFadeRowEven(out, from, to, 5, 128 * 128);
    for (const uint32_t pixel : out) EXPECT_EQ(pixel, 0x64646464u);
}

TEST_F(CrossFadeTest, TheRuleBlendFollowsTheModelWithTheRampOfEachRuleValue) {
    ref_ptr<IGBg> from = Noise(7, 3), to = Noise(7, 3), dst = Solid(7, 3, 0);
    std::vector<uint8_t> bytes(21);
    for (uint8_t& b : bytes) b = uint8_t(random());
    bytes[0] = bytes[1] = bytes[2] = bytes[3] = 255;  // four pixels that change first
    ref_ptr<IGAlphaMap> rule = Rule(7, 3, bytes);
    ref_ptr<SfCrossFade> fade(new SfCrossFade(rule.Get(), 64, false, nullptr, kEaseLinear));
    fade->SetSource(100, from.Get());
    EXPECT_EQ(fade->GetRuleMap(), rule.Get());  // the same size: used as it is
    for (const int32_t elapsed : {0, 50, 100}) {
        fade->Progress(100, elapsed, to.Get());
        fade->Draw(dst.Get(), nullptr, to.Get());
        for (int32_t y = 0; y < 3; ++y) {
            for (int32_t x = 0; x < 7; ++x) {
                // The rule byte of each pixel picks its factor from the ramp. The ramp is read
                // again for each elapsed time because Progress changes it with the level.
                const int16_t k = fade->GetRamp()[bytes[size_t(y * 7 + x)]];
                EXPECT_EQ(dst->GetLines()[y][x], ModelMix(from->GetLines()[y][x], to->GetLines()[y][x], k))
                    << elapsed << " at " << x << "," << y;
            }
        }
        if (elapsed == 100) {
            EXPECT_EQ(std::vector<uint32_t>(dst->GetBits(), dst->GetBits() + 21),
                      std::vector<uint32_t>(to->GetBits(), to->GetBits() + 21));
        }
    }
}

// The ramp of a level and softness, reached through Progress on a long linear fade.
std::vector<int16_t> RampAt(int32_t level, int32_t softness) {
    // The rule has the picture's 1 by 1 size and its byte is never set: nothing is drawn, and only
    // the level and softness shape the ramp.
    ref_ptr<IGAlphaMap> rule(new GLibAlphaMap);
    EXPECT_EQ(rule->Create(1, 1), kGOk);
    ref_ptr<IGBg> from(new GLibBg);
    EXPECT_EQ(from->Create(1, 1, 0, 0), kGOk);
    ref_ptr<SfCrossFade> fade(new SfCrossFade(rule.Get(), softness, false, nullptr, kEaseLinear));
    // 65536 steps over 255 levels leave about 257 steps a level, so the search below meets each
    // level instead of jumping over some, as a duration of 100 would.
    constexpr int32_t kDuration = 1 << 16;
    fade->SetSource(kDuration, from.Get());
    for (int32_t elapsed = 0; elapsed <= kDuration && fade->GetLevel() != level; ++elapsed)
        fade->Progress(kDuration, elapsed, nullptr);
    EXPECT_EQ(fade->GetLevel(), level);
    // Copied out because the table belongs to the fade, which is released on return.
    return std::vector<int16_t>(fade->GetRamp(), fade->GetRamp() + 256);
}

TEST_F(CrossFadeTest, TheRampHoldsTheOldPictureBelowTheEdgeAndTheNewAboveIt) {
    // Softness 1 at level 128: a hard edge at rule value 128.
    std::vector<int16_t> ramp = RampAt(128, 1);
    EXPECT_EQ(ramp[127], 0x7F80);
    EXPECT_EQ(ramp[128], 0);
    // Softness 255 at mid-level spans (almost) the whole range.
    ramp = RampAt(128, 255);
    // At this softness the ramp drops by 128 for each rule value, as (255 - value) × 128: 0x7F00
    // is 254 × 128 at value 1, and 0x80 is 1 × 128 at value 254.
    EXPECT_EQ(ramp[0], 0x7F80);
    EXPECT_EQ(ramp[1], 0x7F00);
    EXPECT_EQ(ramp[254], 0x80);
    EXPECT_EQ(ramp[255], 0);
    // At level 255 everything below 255 is old; at level 0 everything is new.
    ramp = RampAt(255, 32);
    EXPECT_TRUE(std::all_of(ramp.begin(), ramp.end() - 1, [](int16_t k) { return k == 0x7F80; }));
    EXPECT_EQ(RampAt(0, 200), std::vector<int16_t>(256, 0));
    // Every ramp falls from old to new within the softness.
    for (const int32_t softness : {1, 7, 64, 255}) {
        // Steps of 15 land exactly on 255, so both ends of the fade are covered.
        for (int32_t level = 0; level <= 255; level += 15) {
            ramp = RampAt(level, softness);
            // Read backwards the ramp must be ascending, so forwards it never rises.
            EXPECT_TRUE(std::is_sorted(ramp.rbegin(), ramp.rend())) << level << " " << softness;
            // The distance from the first entry below full to the first 0 counts the mixed
            // entries. If every entry is full, both searches stop at the end and the width is 0.
            const auto first = std::find_if(ramp.begin(), ramp.end(), [](int16_t k) { return k < 0x7F80; });
            const auto last = std::find(first, ramp.end(), 0);
            EXPECT_LE(last - first, softness) << level << " " << softness;
        }
    }
}

TEST_F(CrossFadeTest, SoftnessIsHeldToOneTo255) {
    for (const auto& [given, held] : {std::pair{0, 1}, {-5, 1}, {300, 255}, {255, 255}}) {
        // Level 100 lies inside the fade, where softness shapes the ramp; at level 0 the ramp is
        // all zeros and would not show it.
        EXPECT_EQ(RampAt(100, given), RampAt(100, held)) << given;
    }
}

TEST_F(CrossFadeTest, ASmallerRuleIsTiledFromItsOffsetAnySign) {
    // A 3 by 2 rule over a 7 by 5 picture.
    const std::vector<uint8_t> bytes{10, 11, 12, 20, 21, 22};
    ref_ptr<IGBg> from = Solid(7, 5, 0);
    for (const GPoint offset : {GPoint{0, 0}, GPoint{2, 1}, GPoint{-1, -1}, GPoint{-8, 13}, GPoint{100, -100}}) {
        ref_ptr<IGAlphaMap> rule = Rule(3, 2, bytes);
        ref_ptr<SfCrossFade> fade(new SfCrossFade(rule.Get(), 16, false, &offset, kEaseLinear));
        fade->SetSource(100, from.Get());
        IGAlphaMap* tiled = fade->GetRuleMap();
        // These checks end the test on failure, since the loop below reads 35 bytes through the
        // pointer.
        ASSERT_NE(tiled, nullptr);
        ASSERT_EQ(tiled->GetSize()->width, 7);
        ASSERT_EQ(tiled->GetSize()->height, 5);
        // The offset wraps by the picture's size, not the rule's, and the second modulo lifts
        // negative remainders. For (-8, 13) this gives ox = 6 and oy = 3, so the first pixel is
        // row 1, column 0 of the rule: 20. Wrapping by 3 and 2 instead would give 21.
        const int32_t ox = ((offset.x % 7) + 7) % 7, oy = ((offset.y % 5) + 5) % 5;
        for (int32_t i = 0; i < 5; ++i)
            for (int32_t j = 0; j < 7; ++j)
                EXPECT_EQ(tiled->GetBits()[i * 7 + j], bytes[size_t((oy + i) % 2 * 3 + (ox + j) % 3)])
                    << offset.x << "," << offset.y << " at " << j << "," << i;
        EXPECT_EQ(Bytes(rule.Get()), bytes);  // the supplied rule is left as it was
    }
}

TEST_F(CrossFadeTest, AReversedRuleIsInvertedTheSupplyingMapOnlyWhenUsedDirectly) {
    ref_ptr<IGBg> from = Solid(3, 2, 0);
    ref_ptr<IGAlphaMap> same = Rule(3, 2, {0, 1, 2, 253, 254, 255});
    ref_ptr<SfCrossFade> direct(new SfCrossFade(same.Get(), 16, true, nullptr, kEaseLinear));
    direct->SetSource(100, from.Get());
    // The supplied map itself now holds 255 minus each value, which a caller that keeps using it
    // must expect. The outer parentheses keep the macro from splitting its arguments at the commas
    // in the braces.
    EXPECT_EQ(Bytes(same.Get()), (std::vector<uint8_t>{255, 254, 253, 2, 1, 0}));

    ref_ptr<IGAlphaMap> tile = Rule(1, 1, {40});
    ref_ptr<SfCrossFade> tiled(new SfCrossFade(tile.Get(), 16, true, nullptr, kEaseLinear));
    tiled->SetSource(100, from.Get());
    // Tiling fills a separate map, so the inversion, 255 - 40 = 215, lands there and the supplied
    // tile keeps its 40.
    EXPECT_EQ(Bytes(tiled->GetRuleMap()), std::vector<uint8_t>(6, 215));
    EXPECT_EQ(Bytes(tile.Get()), std::vector<uint8_t>{40});
}

TEST_F(CrossFadeTest, ARulePictureBecomesItsLuminanceAndAnEmptyRuleAnEvenFade) {
    ref_ptr<IGBg> from = Solid(4, 2, 0);
    ref_ptr<IGBg> picture = Solid(4, 2, 0xFFFFFF);  // luminance 1023 × 255 >> 10
    ref_ptr<SfCrossFade> fade(new SfCrossFade(picture.Get(), 16, false, nullptr, kEaseLinear));
    fade->SetSource(100, from.Get());
    ASSERT_NE(fade->GetRuleMap(), nullptr);
    // 1023 × 255 = 260865, and shifted right by 10 that is 254, so a white rule pixel does not
    // reach 255.
    EXPECT_EQ(Bytes(fade->GetRuleMap()), std::vector<uint8_t>(8, 254));

    // Create is never called on this map, so it has no size to tile from.
    ref_ptr<IGAlphaMap> empty(new GLibAlphaMap);
    ref_ptr<SfCrossFade> even(new SfCrossFade(empty.Get(), 16, false, nullptr, kEaseLinear));
    even->SetSource(100, from.Get());
    EXPECT_EQ(even->GetRuleMap(), nullptr);
}

TEST_F(CrossFadeTest, PicturesOfOtherSizesBlendOnlyTheAreaTheyShare) {
    // Grey blended with black keeps its three colour bytes equal, so no blended pixel can be
    // mistaken for this marker.
    constexpr uint32_t kMarker = 0x123456;
    // The old picture is wider and the new one taller, so the shared 6 by 6 area takes its width
    // from one and its height from the other.
    ref_ptr<IGBg> from = Solid(8, 6, 0xC8C8C8), to = Solid(6, 7, 0), dst = Solid(10, 8, kMarker);
    for (const bool withRule : {false, true}) {
        // The temporary from Rule is released at the end of this statement, so the test relies on
        // the fade holding its own reference.
        ref_ptr<SfCrossFade> fade = withRule ? ref_ptr<SfCrossFade>(new SfCrossFade(Rule(2, 2, {0, 0, 0, 0}).Get(), 255,
                                                                                    false, nullptr, kEaseLinear))
                                             : ref_ptr<SfCrossFade>(new SfCrossFade(kEaseLinear));
        fade->SetSource(255, from.Get());
        fade->Progress(255, 127, to.Get());
        // The rectangle passes the target on every side, so Draw has to clip it to the pictures.
        const GRect beyond{-3, -3, 40, 40};
        fade->Draw(dst.Get(), &beyond, to.Get());
        for (int32_t y = 0; y < 8; ++y) {
            for (int32_t x = 0; x < 10; ++x) {
                const bool shared = x < 6 && y < 6;
                const uint32_t pixel = dst->GetLines()[y][x] & 0xFFFFFF;
                // Checks both directions: shared pixels must change, and the rest must keep the
                // marker.
                EXPECT_EQ(pixel != kMarker, shared) << withRule << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
