#include <algorithm>
#include <cmath>

#include "tools/demo/demo_parts.h"
#include "tools/demo/ui_style.h"

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr int32_t kPaletteSide = 16;  // 256 entries, one per brightness

// A palette picture of 256 colours in row order, entry i the colour for brightness i.
Canvas PalettePicture(uint32_t (*colour)(int brightness)) {
    Canvas canvas(kPaletteSide, kPaletteSide, 0, false);
    for (int i = 0; i < kPaletteSide * kPaletteSide; ++i) canvas.Row(i / kPaletteSide)[i % kPaletteSide] = colour(i);
    return canvas;
}

uint32_t Sepia(int i) {
    const float v = float(i) / 255.0f;
    // Warm browns in the shadows, cream in the lights.
    const float r = std::pow(v, 0.85f) * 255.0f, g = std::pow(v, 1.0f) * 226.0f + v * 10.0f,
                b = std::pow(v, 1.3f) * 170.0f + v * 12.0f;
    auto byte = [](float c) { return uint32_t(std::clamp(c, 0.0f, 255.0f)); };
    return 0xFF000000 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

uint32_t Grey(int i) { return 0xFF000000 | uint32_t(i) << 16 | uint32_t(i) << 8 | uint32_t(i); }

}  // namespace

void AddPlainPictures(DemoKit& kit) {
    kit.Picture("bg/w.pgx", Canvas(kScreenWidth, kScreenHeight, 0xFFFFFFFF, false));
    kit.Picture("bg/b.pgx", Canvas(kScreenWidth, kScreenHeight, 0xFF000000, false));
    kit.Picture("sys/sep.pgx", PalettePicture(&Sepia));
    kit.Picture("sys/mono.pgx", PalettePicture(&Grey));
    kit.Picture("parts/frame/his_gray.pgx", Canvas(kScreenWidth, kScreenHeight, WithAlpha(palette::kNight, 168)));
}
