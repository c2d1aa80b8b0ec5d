#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/ref_ptr.h"
#include "imaging/geometry.h"
#include "imaging/ig_bg.h"

// Drawing for the demo's pictures: anti-aliased paths filled with a paint, on a 32-bit
// image with straight alpha. Colours are 0xAARRGGBB.

struct Vec2 {
    float x = 0;
    float y = 0;
};
using Contour = std::vector<Vec2>;
using Path = std::vector<Contour>;

// The colour of a point of the picture.
using Paint = std::function<uint32_t(float x, float y)>;

Paint Solid(uint32_t colour);
// From top at y0 to bottom at y1, held beyond them.
Paint VerticalGradient(uint32_t top, uint32_t bottom, float y0, float y1);
Paint HorizontalGradient(uint32_t left, uint32_t right, float x0, float x1);

// Colour arithmetic.
uint32_t Mix(uint32_t a, uint32_t b, float t);
uint32_t WithAlpha(uint32_t colour, uint8_t alpha);
uint32_t ScaleAlpha(uint32_t colour, float factor);

// Path builders.
Contour RectContour(float left, float top, float right, float bottom);
Contour RoundRectContour(float left, float top, float right, float bottom, float radius);
Contour EllipseContour(float cx, float cy, float rx, float ry);
// A band of the given width around the segment, with round ends.
Path LinePath(Vec2 a, Vec2 b, float width);
// The same band along every segment of the points.
Path PolylinePath(const std::vector<Vec2>& points, float width);
// A ring of the width inside the circle.
Path RingPath(float cx, float cy, float radius, float width);
// A rounded frame of the width inside the rectangle.
Path FramePath(float left, float top, float right, float bottom, float radius, float width);

class Canvas {
public:
    // A transparent picture, or one filled with the colour; alpha marks a picture whose
    // alpha counts (an opaque one is stored without).
    Canvas(int32_t width, int32_t height, uint32_t fill = 0, bool alpha = true);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    IGBg* Image() const { return image_.Get(); }
    uint32_t* Row(int32_t y) { return image_->GetLines()[y]; }
    uint32_t Pixel(int32_t x, int32_t y) const { return image_->GetLines()[y][x]; }

    // Lays the colour over the pixel with the coverage (0 to 1).
    void Blend(int32_t x, int32_t y, uint32_t colour, float coverage = 1.0f);
    // Fills the path (nonzero winding, 4 sub-rows a pixel, exact coverage along a row).
    void Fill(const Path& path, const Paint& paint, float opacity = 1.0f);
    void Fill(const Contour& contour, const Paint& paint, float opacity = 1.0f) { Fill(Path{contour}, paint, opacity); }
    // Replaces the pixels of the rectangle by the colour.
    void Clear(const GRect& rect, uint32_t colour);
    // Draws another picture over this one at (x, y), optionally scaled, with an opacity.
    void Draw(IGBg* picture, int32_t x, int32_t y, uint8_t opacity = 255, const GSize* size = nullptr,
              const GRect* source = nullptr);
    void Draw(const Canvas& picture, int32_t x, int32_t y, uint8_t opacity = 255) {
        Draw(picture.Image(), x, y, opacity);
    }
    // A box blur of the whole picture, radius pixels each way.
    void Blur(int32_t radius);

private:
    int32_t width_;
    int32_t height_;
    ref_ptr<IGBg> image_;
};

// Deterministic noise for textures: values 0 to 1, smooth between integer lattice points.
float ValueNoise(float x, float y, uint32_t seed);
// Several octaves of ValueNoise.
float FractalNoise(float x, float y, uint32_t seed, int octaves);
// A repeatable stream of numbers.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    uint32_t Next();
    // 0 to 1.
    float Unit() { return float(Next() >> 8) / float(1 << 24); }
    float Range(float low, float high) { return low + (high - low) * Unit(); }

private:
    uint32_t state_;
};
