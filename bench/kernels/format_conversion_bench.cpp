// Full-screen format conversions and levels through the kernel table, side by side with the
// same work through libyuv. Each kernel case runs at the plain and the processor forms.
#include <libyuv.h>

#include <array>
#include <random>
#include <vector>

#include "kernel_bench_support.h"
#include "kernels/levels_kernels.h"

using namespace kernel_bench;

namespace {

// Times whole-frame conversions, grey and levels work, with kernel cases calling a row function
// once per row and libyuv cases making one call for the frame. Inputs come from shared frames and
// tables that are built on first use and then only read. A kernel case goes through Slots, which
// selects the forms before its function pointer is read, and ends with Finish, which restores the
// processor's forms; a libyuv case ends with Count. In-place cases work on their own copy of the
// frame.
constexpr size_t kPixels = size_t(kWidth) * kHeight;

// A picture-like frame: smooth gradients with some noise, opaque except a transparent band.
const std::vector<uint32_t>& Frame() {
    // Built by the first caller and kept for the whole run, so all cases read the same pixels;
    // callers that change pixels must copy it first.
    static const std::vector<uint32_t> frame = [] {
        // The fixed seed makes the noise, and so the input, the same in every run.
        std::mt19937 rng(1);
        std::vector<uint32_t> pixels(kPixels);
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                // The top 40 rows have alpha 0 but keep their colour bits, so this frame is not
                // premultiplied.
                const uint32_t alpha = y < 40 ? 0 : 255;
                // Red follows x and green follows y, each ending just short of 255: x = 799 gives
                // 799 * 255 / 800 = 254. Blue is pure noise from 0 to 63.
                pixels[size_t(y) * kWidth + x] = alpha << 24 | uint32_t(x * 255 / kWidth) << 16 |
                                                 uint32_t(y * 255 / kHeight) << 8 | (rng() & 0x3F);
            }
        }
        return pixels;
    }();
    return frame;
}

const std::vector<uint8_t>& BgrFrame() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b(3 * kPixels);
        // Shifting by 8 * c takes the lowest byte first, so 0xFF204060 is stored as 0x60, 0x40,
        // 0x20: blue, green, red, with the alpha dropped. Rows follow each other without padding,
        // so the stride is kWidth * 3.
        for (size_t i = 0; i < kPixels; ++i)
            for (int c = 0; c < 3; ++c) b[3 * i + c] = uint8_t(Frame()[i] >> (8 * c));
        return b;
    }();
    return bytes;
}

// The format slots at the plain forms (argument 0) or the processor's (1).
const FormatKernelSlots& Slots(benchmark::State& state) {
    // Must come before the caller picks a slot. The reference is to the global table, not a copy,
    // so each caller takes its function pointer at once and calls Finish when done.
    SetForms(state);
    return g_pixelKernels.formats;
}

const uint8_t* LevelsTables() {
    // Three tables of 256 bytes, one after another, one for each of the three settings passed
    // below.
    static const std::array<uint8_t, 768> tables = [] {
        std::array<uint8_t, 768> t;
        BuildLevelsTable(t.data(), {{0.8f, 10, 240}, {1.2f, 0, 255}, {2.0f, 30, 220}});
        return t;
    }();
    return tables.data();
}

// libyuv's colour tables interleave four channels per entry.
const uint8_t* YuvColourTable() {
    static const std::array<uint8_t, 1024> table = [] {
        std::array<uint8_t, 1024> t;
        for (int i = 0; i < 256; ++i) {
            // Turns the planar layout into an interleaved one: for channel 1 and value 10, entry
            // 256 + 10 = 266 moves to 4 * 10 + 1 = 41.
            for (int c = 0; c < 3; ++c) t[4 * i + c] = LevelsTables()[256 * c + i];
            // The fourth channel maps each value to itself, so ARGBColorTable, which looks up
            // alpha as well, leaves it unchanged.
            t[4 * i + 3] = uint8_t(i);
        }
        return t;
    }();
    return table.data();
}

void BM_BgrBytesToPixels(benchmark::State& state) {
    const auto convert = Slots(state).conversions.bgrBytesToPixels;
    std::vector<uint32_t> out(kPixels);
    for (auto _ : state) {
        for (int32_t y = 0; y < kHeight; ++y)
            convert(out.data() + size_t(y) * kWidth, BgrFrame().data() + size_t(y) * kWidth * 3, kWidth);
        // Makes the compiler treat the output as used, so that the writes cannot be dropped as
        // dead.
        benchmark::DoNotOptimize(out.data());
    }
    Finish(state);
}
BENCHMARK(BM_BgrBytesToPixels)->Arg(0)->Arg(1);

void BM_YuvRgb24ToArgb(benchmark::State& state) {
    std::vector<uint32_t> out(kPixels);
    for (auto _ : state) {
        // libyuv's RGB24 is blue, green, red in memory, the order BgrFrame stores. Its strides are
        // in bytes: three per pixel in, four per pixel out.
        libyuv::RGB24ToARGB(BgrFrame().data(), kWidth * 3, reinterpret_cast<uint8_t*>(out.data()), kWidth * 4, kWidth,
                            kHeight);
        benchmark::DoNotOptimize(out.data());
    }
    Count(state);
}
BENCHMARK(BM_YuvRgb24ToArgb);

// libyuv's opposite direction, for scale: this library has no 32-to-24-bit row kernel.
void BM_YuvArgbToRgb24(benchmark::State& state) {
    std::vector<uint8_t> out(3 * kPixels);
    for (auto _ : state) {
        libyuv::ARGBToRGB24(reinterpret_cast<const uint8_t*>(Frame().data()), kWidth * 4, out.data(), kWidth * 3,
                            kWidth, kHeight);
        benchmark::DoNotOptimize(out.data());
    }
    Count(state);
}
BENCHMARK(BM_YuvArgbToRgb24);

void BM_PixelsToRgb565Dithered(benchmark::State& state) {
    const auto convert = Slots(state).conversions.pixelsToRgb565Dithered;
    std::vector<uint16_t> out(kPixels);
    for (auto _ : state) {
        // This kernel also takes 0 and the row number y after the pixel count, so y has to advance
        // with the row.
        for (int32_t y = 0; y < kHeight; ++y)
            convert(out.data() + size_t(y) * kWidth, Frame().data() + size_t(y) * kWidth, kWidth, 0, y);
        benchmark::DoNotOptimize(out.data());
    }
    Finish(state);
}
BENCHMARK(BM_PixelsToRgb565Dithered)->Arg(0)->Arg(1);

void BM_YuvArgbToRgb565(benchmark::State& state) {
    std::vector<uint16_t> out(kPixels);
    for (auto _ : state) {
        // Plain reduction to 16 bits without dithering, which shows what the dithering in the
        // other two 565 cases costs. The stride out is kWidth * 2 because it counts bytes, not
        // uint16_t elements.
        libyuv::ARGBToRGB565(reinterpret_cast<const uint8_t*>(Frame().data()), kWidth * 4,
                             reinterpret_cast<uint8_t*>(out.data()), kWidth * 2, kWidth, kHeight);
        benchmark::DoNotOptimize(out.data());
    }
    Count(state);
}
BENCHMARK(BM_YuvArgbToRgb565);

void BM_YuvArgbToRgb565Dither(benchmark::State& state) {
    // libyuv takes the dither as a 4 by 4 matrix in sixteen bytes and repeats it over the frame.
    static const uint8_t kDither[16] = {0, 6, 1, 7, 4, 2, 5, 3, 1, 7, 0, 6, 5, 3, 4, 2};
    std::vector<uint16_t> out(kPixels);
    for (auto _ : state) {
        libyuv::ARGBToRGB565Dither(reinterpret_cast<const uint8_t*>(Frame().data()), kWidth * 4,
                                   reinterpret_cast<uint8_t*>(out.data()), kWidth * 2, kDither, kWidth, kHeight);
        benchmark::DoNotOptimize(out.data());
    }
    Count(state);
}
BENCHMARK(BM_YuvArgbToRgb565Dither);

void BM_PixelsToGrey(benchmark::State& state) {
    const auto convert = Slots(state).conversions.pixelsToGrey;
    std::vector<uint8_t> out(kPixels);
    for (auto _ : state) {
        for (int32_t y = 0; y < kHeight; ++y)
            convert(out.data() + size_t(y) * kWidth, Frame().data() + size_t(y) * kWidth, kWidth);
        benchmark::DoNotOptimize(out.data());
    }
    Finish(state);
}
BENCHMARK(BM_PixelsToGrey)->Arg(0)->Arg(1);

// Full-range luma, the nearest of libyuv's grey conversions.
void BM_YuvArgbToJ400(benchmark::State& state) {
    std::vector<uint8_t> out(kPixels);
    for (auto _ : state) {
        libyuv::ARGBToJ400(reinterpret_cast<const uint8_t*>(Frame().data()), kWidth * 4, out.data(), kWidth, kWidth,
                           kHeight);
        benchmark::DoNotOptimize(out.data());
    }
    Count(state);
}
BENCHMARK(BM_YuvArgbToJ400);

// I400 is limited-range luma, with black at 16 and white at 235, so its output values differ from
// the full-range J400 ones.
void BM_YuvArgbToI400(benchmark::State& state) {
    std::vector<uint8_t> out(kPixels);
    for (auto _ : state) {
        libyuv::ARGBToI400(reinterpret_cast<const uint8_t*>(Frame().data()), kWidth * 4, out.data(), kWidth, kWidth,
                           kHeight);
        benchmark::DoNotOptimize(out.data());
    }
    Count(state);
}
BENCHMARK(BM_YuvArgbToI400);

void BM_GreySpan(benchmark::State& state) {
    const auto grey = Slots(state).conversions.greySpan;
    // A private copy, since the kernel writes in place and Frame() is shared. It is not refreshed
    // between iterations: from the second one on, the input is already grey.
    std::vector<uint32_t> pixels = Frame();
    for (auto _ : state) {
        for (int32_t y = 0; y < kHeight; ++y) grey(pixels.data() + size_t(y) * kWidth, kWidth);
        benchmark::DoNotOptimize(pixels.data());
    }
    Finish(state);
}
BENCHMARK(BM_GreySpan)->Arg(0)->Arg(1);

void BM_YuvArgbGray(benchmark::State& state) {
    std::vector<uint32_t> pixels = Frame();
    for (auto _ : state) {
        libyuv::ARGBGray(reinterpret_cast<uint8_t*>(pixels.data()), kWidth * 4, 0, 0, kWidth, kHeight);
        benchmark::DoNotOptimize(pixels.data());
    }
    Count(state);
}
BENCHMARK(BM_YuvArgbGray);

void BM_ApplyLevelsTable(benchmark::State& state) {
    const auto apply = Slots(state).levels.applyLevelsTable;
    // The levels are applied again to their own result in each iteration, so the pixel values move
    // away from Frame()'s as the run goes on.
    std::vector<uint32_t> pixels = Frame();
    for (auto _ : state) {
        for (int32_t y = 0; y < kHeight; ++y) apply(pixels.data() + size_t(y) * kWidth, kWidth, LevelsTables());
        benchmark::DoNotOptimize(pixels.data());
    }
    Finish(state);
}
BENCHMARK(BM_ApplyLevelsTable)->Arg(0)->Arg(1);

void BM_ApplyLevelsTablePremultiplied(benchmark::State& state) {
    const auto apply = Slots(state).levels.applyLevelsTablePremultiplied;
    std::vector<uint32_t> pixels = Frame();
    for (auto _ : state) {
        for (int32_t y = 0; y < kHeight; ++y) apply(pixels.data() + size_t(y) * kWidth, kWidth, LevelsTables());
        benchmark::DoNotOptimize(pixels.data());
    }
    Finish(state);
}
BENCHMARK(BM_ApplyLevelsTablePremultiplied)->Arg(0)->Arg(1);

void BM_YuvArgbColorTable(benchmark::State& state) {
    std::vector<uint32_t> pixels = Frame();
    for (auto _ : state) {
        libyuv::ARGBColorTable(reinterpret_cast<uint8_t*>(pixels.data()), kWidth * 4, YuvColourTable(), 0, 0, kWidth,
                               kHeight);
        benchmark::DoNotOptimize(pixels.data());
    }
    Count(state);
}
BENCHMARK(BM_YuvArgbColorTable);

// Unlike ARGBColorTable, this call keeps the alpha bytes and looks up only the three colour
// channels, so the table's fourth column plays no part.
void BM_YuvRgbColorTable(benchmark::State& state) {
    std::vector<uint32_t> pixels = Frame();
    for (auto _ : state) {
        libyuv::RGBColorTable(reinterpret_cast<uint8_t*>(pixels.data()), kWidth * 4, YuvColourTable(), 0, 0, kWidth,
                              kHeight);
        benchmark::DoNotOptimize(pixels.data());
    }
    Count(state);
}
BENCHMARK(BM_YuvRgbColorTable);

}  // namespace
