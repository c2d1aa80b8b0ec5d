/*
 * Draws antialiased shapes and pictures on an image, and makes the noise and random numbers for
 * textures. The contour functions give closed outlines, the path functions combine them, and
 * Canvas::Fill turns a path into coverage per pixel, asks the paint for a colour there and passes
 * both to Blend. Colours are 0xAARRGGBB with alpha not multiplied in, and y grows downwards. The
 * direction of a contour matters: contours running the same way join, while a reversed one cuts a
 * hole.
 */
#include "tools/demo/canvas.h"

#include <algorithm>
#include <cmath>

#include "imaging/create_bg.h"

namespace {

constexpr int kSubRows = 4;
constexpr float kPi = 3.14159265f;

float Channel(uint32_t colour, int shift) { return float((colour >> shift) & 0xFF); }

uint32_t Pack(float a, float r, float g, float b) {
    // Adding 0.5 before the cut rounds to nearest, and the clamp keeps 255.5 from spilling into
    // the next channel.
    auto byte = [](float v) { return uint32_t(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

// Stored with y0 above y1, so that Fill can test a row with two comparisons; direction keeps which
// way the contour ran, 1 for down and -1 for up.
struct Edge {
    float x0, y0, x1, y1;
    int direction;
};

// Adds weight × the covered part of each pixel between a and b to the row.
void AddSpan(std::vector<float>& row, float a, float b, float weight) {
    const float width = float(row.size());
    a = std::clamp(a, 0.0f, width);
    b = std::clamp(b, 0.0f, width);
    if (b <= a) return;
    const int ia = int(a), ib = int(b);
    if (ia == ib) {
        row[ia] += (b - a) * weight;
        return;
    }
    // From 1.25 to 3.5 with weight 0.25, pixel 1 gets 0.1875, pixel 2 gets 0.25 and pixel 3 gets
    // 0.125.
    row[ia] += (float(ia + 1) - a) * weight;
    for (int i = ia + 1; i < ib; ++i) row[i] += weight;
    // A span that ends at the right border has ib one past the last pixel, with nothing left to
    // add.
    if (ib < int(row.size())) row[ib] += (b - float(ib)) * weight;
}

// Unsigned arithmetic wraps, so negative cells are fine and the same cell and seed give the same
// value each time.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

}  // namespace

Paint Solid(uint32_t colour) {
    return [colour](float, float) { return colour; };
}

Paint VerticalGradient(uint32_t top, uint32_t bottom, float y0, float y1) {
    // With y0 above y1, rows outside the range keep the nearer end colour.
    return [=](float, float y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Paint HorizontalGradient(uint32_t left, uint32_t right, float x0, float x1) {
    return [=](float x, float) { return Mix(left, right, std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f)); };
}

// Mixes alpha like the other channels. Halfway from 0xFF000000 to 0xFFFFFFFF is 0xFF808080, as
// 127.5 rounds up to 128.
uint32_t Mix(uint32_t a, uint32_t b, float t) {
    auto lerp = [t](float p, float q) { return p + (q - p) * t; };
    return Pack(lerp(Channel(a, 24), Channel(b, 24)), lerp(Channel(a, 16), Channel(b, 16)),
                lerp(Channel(a, 8), Channel(b, 8)), lerp(Channel(a, 0), Channel(b, 0)));
}

uint32_t WithAlpha(uint32_t colour, uint8_t alpha) { return (colour & 0x00FFFFFF) | uint32_t(alpha) << 24; }

uint32_t ScaleAlpha(uint32_t colour, float factor) {
    return WithAlpha(colour, uint8_t(std::clamp(Channel(colour, 24) * factor + 0.5f, 0.0f, 255.0f)));
}

Contour RectContour(float left, float top, float right, float bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

Contour RoundRectContour(float left, float top, float right, float bottom, float radius) {
    // Keeps opposite corners from overlapping: a 20 by 10 box asked for radius 8 gets 5.
    radius = std::min({radius, (right - left) / 2, (bottom - top) / 2});
    if (radius <= 0) return RectContour(left, top, right, bottom);
    Contour c;
    const int steps = std::max(4, int(radius));
    const Vec2 centres[4] = {{right - radius, top + radius},
                             {right - radius, bottom - radius},
                             {left + radius, bottom - radius},
                             {left + radius, top + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // Each corner turns a quarter circle clockwise, the first from straight up to the right.
        // The centres must stay in this order for the arcs to join.
        const float start = -kPi / 2 + corner * kPi / 2;
        for (int i = 0; i <= steps; ++i) {
            const float angle = start + (kPi / 2) * float(i) / float(steps);
            c.push_back({centres[corner].x + radius * std::cos(angle), centres[corner].y + radius * std::sin(angle)});
        }
    }
    return c;
}

Contour EllipseContour(float cx, float cy, float rx, float ry) {
    Contour c;
    // More points for larger shapes, within limits: a radius of 40 gives 60 points, a radius of 5
    // the minimum of 16.
    const int steps = std::clamp(int(std::max(rx, ry) * 1.5f), 16, 256);
    for (int i = 0; i < steps; ++i) {
        const float angle = 2 * kPi * float(i) / float(steps);
        c.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
    }
    return c;
}

Path LinePath(Vec2 a, Vec2 b, float width) { return PolylinePath({a, b}, width); }

namespace {

// The contour running clockwise on the screen, so that overlapping pieces of one path add
// up instead of cancelling under the nonzero rule.
Contour Clockwise(Contour contour) {
    float area = 0;
    for (size_t i = 0; i < contour.size(); ++i) {
        const Vec2 a = contour[i], b = contour[(i + 1) % contour.size()];
        // Sums twice the signed area; with y downwards a positive sum means clockwise. The unit
        // square from (0,0) through (1,0) gives 2.
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(contour.begin(), contour.end());
    return contour;
}

}  // namespace

// Builds one rectangle for each segment and a circle on each point, which rounds the joins and
// ends.
Path PolylinePath(const std::vector<Vec2>& points, float width) {
    Path path;
    const float half = width / 2;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = points[i], b = points[i + 1];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Equal points have no direction and would divide by zero; their circles still make a dot.
        if (length <= 0) continue;
        const float nx = -dy / length * half, ny = dx / length * half;
        path.push_back(Clockwise({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}));
    }
    for (const Vec2& p : points) path.push_back(Clockwise(EllipseContour(p.x, p.y, half, half)));
    return path;
}

// radius is the outer edge: radius 10 and width 2 leave a hole of radius 8. The reversed inner
// contour brings the winding there to zero.
Path RingPath(float cx, float cy, float radius, float width) {
    Contour inner = EllipseContour(cx, cy, radius - width, radius - width);
    std::reverse(inner.begin(), inner.end());
    return {EllipseContour(cx, cy, radius, radius), inner};
}

Path FramePath(float left, float top, float right, float bottom, float radius, float width) {
    // Taking the width off the radius too keeps the band equally thick around the corners.
    Contour inner = RoundRectContour(left + width, top + width, right - width, bottom - width, radius - width);
    std::reverse(inner.begin(), inner.end());
    return {RoundRectContour(left, top, right, bottom, radius), inner};
}

Canvas::Canvas(int32_t width, int32_t height, uint32_t fill, bool alpha)
    : width_(width), height_(height), image_(CreateBg(width, height, alpha ? 1 : 0, 0)) {
    (void)image_->Fill(alpha ? fill : (fill | 0xFF000000), nullptr);  // infallible
}

void Canvas::Blend(int32_t x, int32_t y, uint32_t colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float sa = Channel(colour, 24) / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    uint32_t& d = image_->GetLines()[y][x];
    if (sa >= 1) {
        d = colour | 0xFF000000;
        return;
    }
    // Without an alpha channel the stored alpha byte means nothing, so the pixel counts as opaque.
    const float da = image_->HasAlpha() ? Channel(d, 24) / 255.0f : 1.0f;
    // Above zero here because sa is, so the division in mixed holds.
    const float oa = sa + da * (1 - sa);
    auto mixed = [&](int shift) { return (Channel(colour, shift) * sa + Channel(d, shift) * da * (1 - sa)) / oa; };
    d = Pack(image_->HasAlpha() ? oa * 255 : 255, mixed(16), mixed(8), mixed(0));
}

// Scans each pixel row at four heights, finds where the edges cross, and adds up the covered
// spans. Across a row the coverage is exact; down it comes in quarters.
void Canvas::Fill(const Path& path, const Paint& paint, float opacity) {
    std::vector<Edge> edges;
    float top = float(height_), bottom = 0, left = float(width_), right = 0;
    for (const Contour& contour : path) {
        for (size_t i = 0; i < contour.size(); ++i) {
            const Vec2 a = contour[i], b = contour[(i + 1) % contour.size()];
            top = std::min(top, a.y);
            bottom = std::max(bottom, a.y);
            left = std::min(left, a.x);
            right = std::max(right, a.x);
            // A level edge crosses no sample row, and skipping it keeps the slope division below
            // from being by zero.
            if (a.y == b.y) continue;
            edges.push_back(a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1});
        }
    }
    const int y0 = std::max(0, int(std::floor(top))), y1 = std::min(height_, int(std::ceil(bottom)) + 1);
    const int x0 = std::max(0, int(std::floor(left))), x1 = std::min(width_, int(std::ceil(right)) + 1);
    if (y0 >= y1 || x0 >= x1) return;
    std::vector<float> row(static_cast<size_t>(width_));
    std::vector<std::pair<float, int>> crossings;
    for (int y = y0; y < y1; ++y) {
        std::fill(row.begin() + x0, row.begin() + x1, 0.0f);
        for (int k = 0; k < kSubRows; ++k) {
            // Samples lie at 0.125, 0.375, 0.625 and 0.875 of the pixel's height.
            const float sy = float(y) + (float(k) + 0.5f) / kSubRows;
            crossings.clear();
            for (const Edge& e : edges) {
                // The top end counts and the bottom end does not, so a corner shared by two edges
                // is not crossed twice.
                if (sy < e.y0 || sy >= e.y1) continue;
                crossings.push_back({e.x0 + (sy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.direction});
            }
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            for (size_t i = 0; i < crossings.size(); ++i) {
                const int before = winding;
                winding += crossings[i].second;
                // The span before a crossing is inside when the winding up to it was not zero.
                // Through the middle of a ring the winding runs -1, 0, -1, 0, which fills both
                // sides and leaves the hole.
                if (before != 0 && i > 0) AddSpan(row, crossings[i - 1].first, crossings[i].first, 1.0f / kSubRows);
            }
        }
        for (int x = x0; x < x1; ++x)
            if (row[x] > 0.001f) Blend(x, y, paint(float(x) + 0.5f, float(y) + 0.5f), std::min(row[x], 1.0f) * opacity);
    }
}

void Canvas::Clear(const GRect& rect, uint32_t colour) { (void)image_->Fill(colour, &rect); }  // infallible

// A null picture draws nothing; giving a size switches to smooth scaling.
void Canvas::Draw(IGBg* picture, int32_t x, int32_t y, uint8_t opacity, const GSize* size, const GRect* source) {
    if (picture) (void)image_->Blt(picture, x, y, opacity, source, size, nullptr, size ? kBgBltSmooth : kBgBltNormal);  // infallible
}

void Canvas::Blur(int32_t radius) { (void)image_->Blur(radius, radius, radius, radius, nullptr); }  // infallible

// Blends hashed values from the four corners of the cell, giving 0 to 1. The eased weights sx and
// sy level off at cell borders, so no creases show. floor, unlike a cast, puts -0.5 in cell -1.
float ValueNoise(float x, float y, uint32_t seed) {
    const int32_t ix = int32_t(std::floor(x)), iy = int32_t(std::floor(y));
    const float fx = x - float(ix), fy = y - float(iy);
    auto corner = [&](int32_t dx, int32_t dy) { return float(Hash(ix + dx, iy + dy, seed) & 0xFFFF) / 65535.0f; };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * sx;
    const float low = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * sx;
    return top + (low - top) * sy;
}

// Adds layers of doubling detail and halving strength, each with its own seed. Dividing by the
// total keeps the range at 0 to 1: three octaves weigh 0.875 together. octaves must be at least 1.
float FractalNoise(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + uint32_t(i) * 101) * amplitude;
        total += amplitude;
        x *= 2;
        y *= 2;
        amplitude /= 2;
    }
    return sum / total;
}

// A xorshift step: the same start gives the same sequence. Zero would only lead to zero, so state_
// must start as something else.
uint32_t Random::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}
