// The shading-off fade: its blur buffers against a plain model of the 11 by 11 blur, the
// steps of each mode, the start, middle and end frames, and the timing lines in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "imaging/cpu_features.h"
#include "imaging/pixel_kernel_table.h"
#include "scene/transitions/blur_pass.h"
#include "scene/transitions/sf_shading_off_fade.h"
#include "fade_model.h"
#include "scene_fixture.h"
#include "platform/testing/temp_folder.h"

namespace {

using scene_test::ModelOver;
using scene_test::SceneFixture;
using Pixels = std::vector<uint32_t>;

constexpr int32_t kW = 9, kH = 7;  // odd: the row blur's last pixel goes alone

// One pass: each byte the sum over the 11 by 11 square centred on the pixel, the picture's
// edge pixels repeated beyond it, times 541, high 16 bits.
Pixels ModelPass(const Pixels& p, int32_t w, int32_t h) {
    if (w < 1 || h < 1) return p;
    Pixels out(p.size());
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (int32_t dy = -5; dy <= 5; ++dy)
                    for (int32_t dx = -5; dx <= 5; ++dx)
                        sum += (p[size_t(std::clamp(y + dy, 0, h - 1) * w + std::clamp(x + dx, 0, w - 1))] >> shift) & 0xFF;
                pixel |= std::min(sum * 541 >> 16, 255u) << shift;
            }
            out[size_t(y * w + x)] = pixel;
        }
    }
    return out;
}

Pixels ModelBlur(Pixels p, int32_t passes) {
    for (int32_t i = 0; i < passes; ++i) p = ModelPass(p, kW, kH);
    return p;
}

class ShadingOffTest : public SceneFixture {
protected:
    ShadingOffTest() : log(folder.Path() + "/log.txt") {
        for (int i = 0; i < kW * kH; ++i) {
            fromPixels.push_back(uint32_t(random()) & 0xFFFFFF);
            toPixels.push_back(uint32_t(random()) & 0xFFFFFF);
        }
        from = Image(fromPixels);
        to = Image(toPixels);
    }
    ref_ptr<IGBg> Image(const Pixels& pixels) {
        ref_ptr<IGBg> image = Solid(kW, kH, 0);
        std::copy(pixels.begin(), pixels.end(), image->GetBits());
        return image;
    }
    // The picture area of a buffer.
    static Pixels Inside(IGBg* buffer) {
        Pixels out;
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) out.push_back(buffer->GetLines()[5 + y][5 + x]);
        return out;
    }
    static Pixels All(IGBg* image) { return Pixels(image->GetBits(), image->GetBits() + kW * kH); }
    // The frame at elapsed ms of a 1000 ms fade.
    Pixels FrameAt(SfShadingOffFade& fade, int32_t elapsed) {
        ref_ptr<IGBg> dst = Solid(kW, kH, 0);
        fade.Progress(1000, elapsed, to.Get());
        fade.Draw(dst.Get(), nullptr, to.Get());
        return All(dst.Get());
    }
    std::vector<std::string> LogLines() {
        std::ifstream in(folder.Path() + "/log.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::mt19937 random{11};
    platform::TempFolder folder;
    LogFile log;
    Pixels fromPixels, toPixels;
    ref_ptr<IGBg> from, to;
};

TEST_F(ShadingOffTest, ModeZeroBlursTheOldPictureWhileTheNewSceneFadesIn) {
    ref_ptr<SfShadingOffFade> fade(new SfShadingOffFade(0, false, log));
    fade->SetImages(1000, from.Get(), to.Get());
    ASSERT_EQ(fade->GetBuffers().size(), 3u);
    const Pixels blurred[3] = {ModelBlur(fromPixels, 3), ModelBlur(fromPixels, 11), ModelBlur(fromPixels, 19)};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fade->GetBuffers()[i]->GetBufferSize()->width, kW + 11);
        EXPECT_EQ(Inside(fade->GetBuffers()[i].Get()), blurred[i]) << i;
    }
    EXPECT_EQ(FrameAt(*fade, 0), fromPixels);
    // Half-way: step 0 at fraction 223 of the first blur, the new scene at 127.
    const Pixels middle = FrameAt(*fade, 500);
    EXPECT_EQ(fade->GetStep(), 0);
    EXPECT_EQ(fade->GetFraction(), 223);
    EXPECT_EQ(fade->GetAlpha(), 127);
    EXPECT_EQ(middle, ModelOver(ModelOver(fromPixels, blurred[0], 223), toPixels, 127));
    EXPECT_EQ(FrameAt(*fade, 1000), toPixels);
    // 1000 ms in thirds of 333 ms: the step is 3 exactly at the end.
    EXPECT_EQ(fade->GetStep(), 3);
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    // The log is written in UTF-8 for the person who reads it.
    EXPECT_EQ(lines[0].rfind("バッファ作成 ", 0), 0u) << lines[0];
}

TEST_F(ShadingOffTest, ModeOneBringsTheNewSceneIntoFocusWhileTheOldFadesOut) {
    ref_ptr<SfShadingOffFade> fade(new SfShadingOffFade(1, true, log));
    fade->SetImages(1000, from.Get(), to.Get());
    ASSERT_EQ(fade->GetBuffers().size(), 3u);
    EXPECT_EQ(Inside(fade->GetBuffers()[0].Get()), ModelBlur(toPixels, 3));
    EXPECT_EQ(FrameAt(*fade, 0), fromPixels);
    // Half-way: step 2 (the last blur, then the new scene at 64), the old picture at 64.
    const Pixels middle = FrameAt(*fade, 500);
    EXPECT_EQ(fade->GetStep(), 2);
    EXPECT_EQ(fade->GetFraction(), 64);
    EXPECT_EQ(fade->GetAlpha(), 191);
    EXPECT_EQ(middle, ModelOver(ModelOver(ModelBlur(toPixels, 3), toPixels, 64), fromPixels, 64));
    EXPECT_EQ(FrameAt(*fade, 1000), toPixels);
}

TEST_F(ShadingOffTest, ModeTwoBlursTheOldPictureIntoBlendsThatSharpenIntoTheNewScene) {
    ref_ptr<SfShadingOffFade> fade(new SfShadingOffFade(2, false, log));
    fade->SetImages(1000, from.Get(), to.Get());
    ASSERT_EQ(fade->GetBuffers().size(), 3u);
    const Pixels blend0 = ModelOver(ModelBlur(fromPixels, 1), ModelBlur(toPixels, 19), 63);
    const Pixels blend1 = ModelOver(ModelBlur(blend0, 2), ModelBlur(toPixels, 11), 127);
    const Pixels blend2 = ModelOver(ModelBlur(blend1, 6), ModelBlur(toPixels, 3), 191);
    EXPECT_EQ(Inside(fade->GetBuffers()[0].Get()), blend0);
    EXPECT_EQ(Inside(fade->GetBuffers()[1].Get()), blend1);
    EXPECT_EQ(Inside(fade->GetBuffers()[2].Get()), blend2);
    EXPECT_EQ(FrameAt(*fade, 0), fromPixels);
    // Half-way on the eased curve: step 2 of 4 at fraction 0, the second blend.
    EXPECT_EQ(FrameAt(*fade, 500), blend1);
    EXPECT_EQ(fade->GetStep(), 2);
    EXPECT_EQ(FrameAt(*fade, 1000), toPixels);
    // The blend ladder and the blur ladder inside it each report their time.
    EXPECT_EQ(LogLines().size(), 2u);
}

TEST_F(ShadingOffTest, ADurationTooShortForTheStepsShowsTheFinalState) {
    for (const auto& [mode, duration] : {std::pair{0, 2}, {1, 1}, {2, 3}, {2, 0}}) {
        ref_ptr<SfShadingOffFade> fade(new SfShadingOffFade(mode, false, log));
        fade->SetImages(duration, from.Get(), to.Get());
        ref_ptr<IGBg> dst = Solid(kW, kH, 0);
        fade->Progress(duration, 0, to.Get());
        fade->Draw(dst.Get(), nullptr, to.Get());
        EXPECT_EQ(All(dst.Get()), toPixels) << mode << " " << duration;
    }
}

TEST_F(ShadingOffTest, PicturesWiderThanTheOldWorkAreaBlurAcrossTheirWholeWidth) {
    // 20,000 pixels: past the 16,384 columns a fixed work area of 128 KB would hold.
    constexpr int32_t kWide = 20000;
    ref_ptr<IGBg> wide = Solid(kWide, 2, 0xC8C8C8);
    ref_ptr<SfShadingOffFade> fade(new SfShadingOffFade(0, false, log));
    fade->SetImages(1000, wide.Get(), wide.Get());
    ASSERT_EQ(fade->GetBuffers().size(), 3u);
    // One colour stays one colour, a little darker each pass: 200 -> 199 -> 198 -> 197.
    IGBg* first = fade->GetBuffers()[0].Get();
    for (const int32_t x : {0, 8000, 16383, 16384, 19999}) EXPECT_EQ(first->GetLines()[6][5 + x] & 0xFFFFFF, 0xC5C5C5u) << x;
}

// Both forms of one pass against the model, on widths that leave every remainder of the
// four-column and two-pixel steps: the picture blurred, the margins of the output kept.
TEST_F(ShadingOffTest, BothFormsOfAPassFollowTheModel) {
    using Pass = void (*)(uint32_t* const*, const uint32_t* const*, int32_t, BlurPassScratch&);
    const Pass forms[] = {BlurPassSse2, BlurPassAvx2};
    for (const Pass pass : forms) {
        if (pass == BlurPassAvx2 && !(KernelCpuFlags & kCpuAvx2)) continue;
        for (int32_t w = 1; w <= 14; ++w) {
            for (const int32_t h : {1, 2, 12}) {
                const int32_t bw = w + 11, bh = h + 11;
                Pixels picture(size_t(w * h)), src(size_t(bw * bh)), dst(size_t(bw * bh), 0x5A5A5A5Au);
                for (uint32_t& p : picture) p = uint32_t(random());
                // The margins repeat the nearest picture pixel, as the chain fills them.
                for (int32_t y = 0; y < bh; ++y)
                    for (int32_t x = 0; x < bw; ++x)
                        src[size_t(y * bw + x)] = picture[size_t(std::clamp(y - 5, 0, h - 1) * w + std::clamp(x - 5, 0, w - 1))];
                std::vector<uint32_t*> dstRows, srcRows;
                for (int32_t y = 0; y < bh; ++y) {
                    dstRows.push_back(dst.data() + y * bw);
                    srcRows.push_back(src.data() + y * bw);
                }
                BlurPassScratch scratch(w);
                pass(dstRows.data(), srcRows.data(), h, scratch);
                const Pixels expected = ModelPass(picture, w, h);
                for (int32_t y = 0; y < bh; ++y) {
                    for (int32_t x = 0; x < bw; ++x) {
                        const bool inside = x >= 5 && x < 5 + w && y >= 5 && y < 5 + h;
                        const uint32_t want = inside ? expected[size_t((y - 5) * w + x - 5)] : 0x5A5A5A5Au;
                        ASSERT_EQ(dst[size_t(y * bw + x)], want) << w << "x" << h << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

}  // namespace
