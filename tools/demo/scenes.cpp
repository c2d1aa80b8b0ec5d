/*
 * Paints each place as a stack of layers on one canvas, roughly from the farthest to the nearest,
 * so the order of the calls is the depth of the picture. PaintScene picks the stack: sky, sea,
 * land and houses come from scenery, and the helpers here add beach, rocks, prints, lantern ropes
 * and boats. Positions are mostly fractions of the canvas size, but many radii, amplitudes and
 * strokes are plain pixels and don't grow with it. Seeds are constants, so nothing here varies a
 * scene between runs. PaintCat stands apart and draws on its caller's canvas.
 */
#include "tools/demo/scenes.h"

#include <cmath>

#include "tools/demo/scenery.h"

namespace {

using namespace scenery;

// The gradient is tied to y and not to the rock's own centre, so a rock that lands lower, by up to
// 40 pixels, takes its colours from further down the gradient.
void Rocks(Canvas& c, float y, uint32_t colour, uint32_t seed) {
    Random random(seed);
    for (int i = 0; i < 5; ++i) {
        const float x = random.Range(0, float(c.Width())), r = random.Range(18, 46);
        c.Fill(EllipseContour(x, y + random.Range(0, 40), r * 1.5f, r * 0.8f),
               VerticalGradient(Mix(colour, 0xFFFFFFFF, 0.15f), Mix(colour, 0xFF000000, 0.5f), y - r, y + r));
    }
}

void Sand(Canvas& c, float top, uint32_t light, uint32_t dark, uint32_t seed) {
    const float w = float(c.Width()), h = float(c.Height());
    std::vector<Vec2> edge;
    // Starts 2 pixels outside the left edge; at a width of 800 the last point falls on 802. At
    // other widths it may stop up to 6 pixels short, and the corner at w + 2 closes the gap.
    for (float x = -2; x <= w + 2; x += 6) edge.push_back({x, top + 10 * std::sin(x / 90) + 6 * FractalNoise(x / 60, 3, seed, 2)});
    // The copy gets the two bottom corners and becomes a closed area; edge itself stays open, so
    // the foam follows the waterline alone.
    Contour beach = edge;
    beach.push_back({w + 2, h + 2});
    beach.push_back({-2, h + 2});
    c.Fill(beach, VerticalGradient(light, dark, top, h));
    c.Fill(PolylinePath(edge, 3), Solid(0x90E8F4F8));  // foam along the water's edge
    Grain(c, {0, int32_t(top), c.Width(), c.Height()}, 0.18f, seed + 5);
}

void Footprints(Canvas& c, float x, float y, float step) {
    for (int i = 0; i < 9; ++i) {
        // Each print goes one step right and 6 pixels up, and odd ones drop 8 for the other foot.
        // From (144, 552) with step 46 the next are (190, 554) and (236, 540). The radii shrink
        // with distance and are still 2.6 by 1.8 at the ninth, so more prints would need a gentler
        // shrink.
        const float px = x + float(i) * step, py = y - float(i) * 6 + (i % 2) * 8;
        c.Fill(EllipseContour(px, py, 5 - float(i) * 0.3f, 3 - float(i) * 0.15f), Solid(0xA0201810));
    }
}

void Lanterns(Canvas& c, float y0, float sag, uint32_t seed) {
    Random random(seed);
    const uint32_t colours[4] = {0xFFFF8A5A, 0xFFFFC85A, 0xFFFF6A7A, 0xFFF8E8A0};
    std::vector<Vec2> rope;
    // The sine's argument runs from 0 to pi between the rope's ends, both outside the picture, so
    // the rope hangs at y0 there and sag lower in the middle: y0 72 and sag 60 give 132 at the
    // centre.
    for (float x = -10; x <= float(c.Width()) + 10; x += 10)
        rope.push_back({x, y0 + sag * std::sin(3.14159f * (x + 10) / (float(c.Width()) + 20))});
    c.Fill(PolylinePath(rope, 1.5f), Solid(0xFF201810));
    // The points are 10 pixels apart, so lanterns hang at x = 10, 60, 110 and so on, each centred
    // 16 below the rope. The glow goes first so that the body lies over it.
    for (size_t i = 2; i < rope.size(); i += 5) {
        const uint32_t colour = colours[random.Next() % 4];
        Glow(c, rope[i].x, rope[i].y + 16, 40, ScaleAlpha(colour, 0.5f));
        c.Fill(EllipseContour(rope[i].x, rope[i].y + 16, 9, 12), VerticalGradient(colour, Mix(colour, 0xFF000000, 0.3f), rope[i].y + 4, rope[i].y + 28));
    }
}

// y is the hull's top edge and size half its length: size 60 gives a hull 120 wide and 21 deep
// below y, with a mast rising 72 above it.
void Boat(Canvas& c, float x, float y, float size, uint32_t hull) {
    c.Fill(Contour{{x - size, y}, {x + size, y}, {x + size * 0.7f, y + size * 0.35f}, {x - size * 0.8f, y + size * 0.35f}},
           VerticalGradient(hull, Mix(hull, 0xFF000000, 0.5f), y, y + size * 0.35f));
    c.Fill(RectContour(x - 1.5f, y - size * 1.2f, x + 1.5f, y), Solid(0xFF3A3028));
    c.Fill(Contour{{x + 2, y - size * 1.1f}, {x + size * 0.7f, y - size * 0.2f}, {x + 2, y - size * 0.2f}}, Solid(0xFFF0ECE0));
}

}  // namespace

// The anchor depends on the pose: asleep, (cx, cy) is the centre of the body; awake, it is the
// centre of the head, with the body below. At size 100 the sleeping cat reaches from 62 above cy
// to 55 below, the waking one from 95 above to 160 below.
void PaintCat(Canvas& c, float cx, float cy, float size, bool awake) {
    const uint32_t fur = 0xFFF6F4EE, shade = 0xFFC8C6C4;
    if (!awake) {
        c.Fill(EllipseContour(cx, cy, size, size * 0.55f), VerticalGradient(fur, shade, cy - size * 0.55f, cy + size * 0.55f));
        c.Fill(EllipseContour(cx + size * 0.55f, cy - size * 0.1f, size * 0.42f, size * 0.36f), Solid(fur));
        // The ears mirror around the head's centre, 0.55 of size right of cx, not around cx.
        for (float side : {-1.0f, 1.0f})
            c.Fill(Contour{{cx + size * (0.55f + side * 0.28f), cy - size * 0.36f}, {cx + size * (0.55f + side * 0.12f), cy - size * 0.38f},
                           {cx + size * (0.55f + side * 0.3f), cy - size * 0.62f}},
                   Solid(fur));
        c.Fill(PolylinePath({{cx + size * 0.42f, cy - size * 0.08f}, {cx + size * 0.5f, cy - size * 0.04f}}, size * 0.03f), Solid(0xFF504848));
        c.Fill(PolylinePath({{cx + size * 0.62f, cy - size * 0.04f}, {cx + size * 0.7f, cy - size * 0.08f}}, size * 0.03f), Solid(0xFF504848));
        std::vector<Vec2> tail;
        for (int i = 0; i <= 12; ++i) {
            // The angle runs from 2.0 to 3.92 radians. With y pointing down, that starts below the
            // centre, passes the left end near pi and finishes above it, so the tail wraps the
            // side away from the head.
            const float a = 2.0f + float(i) * 0.16f;
            tail.push_back({cx + std::cos(a) * size * 0.95f, cy + std::sin(a) * size * 0.5f});
        }
        c.Fill(PolylinePath(tail, size * 0.16f), Solid(shade));
        return;
    }
    // The body is filled before the head, which then covers its upper part.
    c.Fill(EllipseContour(cx, cy + size * 0.9f, size * 0.9f, size * 0.7f), VerticalGradient(fur, shade, cy, cy + size * 1.6f));
    c.Fill(EllipseContour(cx, cy, size * 0.8f, size * 0.68f), Solid(fur));
    // Everything that comes in pairs is drawn once per side, with side flipping the x offset.
    // Within a side the order matters: inner ear over ear, then iris, pupil and highlight on top
    // of one another.
    for (float side : {-1.0f, 1.0f}) {
        c.Fill(Contour{{cx + side * size * 0.7f, cy - size * 0.2f}, {cx + side * size * 0.25f, cy - size * 0.55f},
                       {cx + side * size * 0.72f, cy - size * 0.95f}},
               Solid(fur));
        c.Fill(Contour{{cx + side * size * 0.6f, cy - size * 0.32f}, {cx + side * size * 0.36f, cy - size * 0.5f},
                       {cx + side * size * 0.62f, cy - size * 0.78f}},
               Solid(0xFFF0B8C0));
        c.Fill(EllipseContour(cx + side * size * 0.3f, cy - size * 0.02f, size * 0.13f, size * 0.16f), Solid(0xFF7AB868));
        c.Fill(EllipseContour(cx + side * size * 0.3f, cy - size * 0.02f, size * 0.04f, size * 0.13f), Solid(0xFF101010));
        c.Fill(EllipseContour(cx + side * size * 0.26f, cy - size * 0.08f, size * 0.03f, size * 0.03f), Solid(0xFFFFFFFF));
        // k counts double at the outer end, so the two whiskers fan out: 0.10 of size apart at the
        // cheek, 0.20 at the tips.
        for (float k : {-0.06f, 0.04f})
            c.Fill(PolylinePath({{cx + side * size * 0.2f, cy + size * (0.22f + k)}, {cx + side * size * 0.85f, cy + size * (0.16f + k * 2)}},
                                size * 0.012f),
                   Solid(0xA0606060));
    }
    c.Fill(Contour{{cx - size * 0.07f, cy + size * 0.14f}, {cx + size * 0.07f, cy + size * 0.14f}, {cx, cy + size * 0.22f}},
           Solid(0xFFE08A98));
}

// Later calls cover earlier ones, so moving a line within a case changes what hides what. Each
// horizon fraction is repeated in the scene's sky, sea and often its stars, and must be changed in
// all of them together.
Canvas PaintScene(Scene scene, int32_t width, int32_t height) {
    Canvas c(width, height, 0, false);
    const float w = float(width), h = float(height);
    switch (scene) {
        case Scene::kLighthouseNight:
            Sky(c, 0xFF050A18, 0xFF24466E, h * 0.6f);
            Stars(c, 101, 220, h * 0.6f);
            Moon(c, w * 0.2f, h * 0.17f, 26, 0xFFF6F0D8);
            Sea(c, h * 0.6f, 0xFF040912, 0xFF1C3A5A, w * 0.72f, 0xFFFFE6A0, 102);
            // The ridge comes before the lighthouse, whose foot is set higher than the ridge's
            // base line. At height 600 the tower stands from 372 up to 120, and the sea's light
            // path shares its x.
            Ridge(c, h * 0.7f, 90, 170, 0xFF121C26, 0xFF05080C, 103, w * 0.52f, w + 20);
            Lighthouse(c, w * 0.72f, h * 0.62f, h * 0.42f, true, -0.28f);
            Vignette(c, 0.45f);
            break;
        case Scene::kCape:
            Sky(c, 0xFF2A2A5E, 0xFFE89A6A, h * 0.55f);
            // The stars stop at 0.3 of the height, well above the horizon at 0.55, which keeps
            // them out of the warm part of the sky.
            Stars(c, 111, 60, h * 0.3f, 0.6f);
            Sea(c, h * 0.55f, 0xFF1A2438, 0xFF6A5A7A, w * 0.35f, 0xFFFFB880, 112);
            Ridge(c, h * 0.56f, 12, 40, 0xFF3A3446, 0xFF2A2436, 115, w * 0.8f, w + 20);
            Lighthouse(c, w * 0.88f, h * 0.55f, h * 0.16f, false);
            // The nearer land follows the distant lighthouse. This ridge ends at 0.7 of the width,
            // leaving the tower at 0.88 clear of it.
            Ridge(c, h * 0.78f, 160, 260, 0xFF2E3A2A, 0xFF0C120C, 113, -20, w * 0.7f);
            Ridge(c, h * 0.92f, 50, 90, 0xFF1E2A1A, 0xFF080C08, 114);
            Vignette(c, 0.35f);
            break;
        case Scene::kShore:
            Sky(c, 0xFF06101E, 0xFF23405E, h * 0.42f);
            Stars(c, 121, 160, h * 0.42f);
            Moon(c, w * 0.78f, h * 0.12f, 22, 0xFFF6F0D8);
            Sea(c, h * 0.42f, 0xFF0A1626, 0xFF1C3652, w * 0.78f, 0xFFE8F0FF, 122);
            Sand(c, h * 0.66f, 0xFF6A6458, 0xFF2A2620, 123);
            Footprints(c, w * 0.18f, h * 0.92f, 46);
            Rocks(c, h * 0.78f, 0xFF3A3C40, 124);
            Vignette(c, 0.45f);
            break;
        case Scene::kLighthouseDawn:
            Sky(c, 0xFF5A7AB0, 0xFFFFC890, h * 0.6f);
            Glow(c, w * 0.3f, h * 0.6f, 300, 0x70FFE0A0);
            Sea(c, h * 0.6f, 0xFF2A4466, 0xFF9AA8C0, w * 0.3f, 0xFFFFE8B0, 132);
            Ridge(c, h * 0.72f, 90, 170, 0xFF3A4450, 0xFF1A2028, 133, w * 0.5f, w + 20);
            Lighthouse(c, w * 0.72f, h * 0.64f, h * 0.42f, false);
            break;
        // The braces are required: later case labels may not jump past the initialised variables
        // declared here.
        case Scene::kLampRoom: {
            c.Fill(RectContour(0, 0, w, h), VerticalGradient(0xFF2A2622, 0xFF14110E, 0, h));
            Grain(c, {0, 0, width, height}, 0.12f, 141);
            // A round window on the night sea.
            Canvas view(int32_t(w * 0.5f), int32_t(h * 0.5f), 0, false);
            // The view is a canvas of its own, so its horizon is measured from its own height and
            // the painters can't spill into the room. At 800 by 600 it is 400 by 300 and lands at
            // (64, 72).
            Sky(view, 0xFF050A18, 0xFF24466E, float(view.Height()) * 0.55f);
            Stars(view, 142, 60, float(view.Height()) * 0.55f);
            Sea(view, float(view.Height()) * 0.55f, 0xFF040912, 0xFF1C3A5A, float(view.Width()) * 0.5f, 0xFFFFE6A0, 143);
            c.Draw(view, int32_t(w * 0.08f), int32_t(h * 0.12f));
            Path frame = FramePath(w * 0.08f - 14, h * 0.12f - 14, w * 0.58f + 14, h * 0.62f + 14, 24, 20);
            c.Fill(frame, VerticalGradient(0xFF6A5A44, 0xFF3A3024, h * 0.1f, h * 0.64f));
            // The bar's x is the window's middle: 0.08 plus half of 0.5 gives 0.33 of the width.
            c.Fill(RectContour(w * 0.33f - 4, h * 0.12f, w * 0.33f + 4, h * 0.62f), Solid(0xFF4A3E30));
            // The great lens and its light.
            const float lx = w * 0.78f, ly = h * 0.42f;
            Glow(c, lx, ly, 260, 0xB0FFE6A0);
            // Largest first, from radii 124 by 178 down to 40 by 70; the colours are translucent,
            // so the layers build up towards the centre. The stand is drawn afterwards and covers
            // the foot of the biggest ring.
            for (int i = 6; i >= 0; --i)
                c.Fill(EllipseContour(lx, ly, 40 + float(i) * 14, 70 + float(i) * 18),
                       Solid(Mix(0xC0FFF4D0, 0x60A08050, float(i) / 6)));
            c.Fill(RectContour(lx - 90, ly + 150, lx + 90, h), VerticalGradient(0xFF5A4A36, 0xFF201810, ly + 150, h));
            c.Fill(RectContour(0, h * 0.86f, w, h * 0.88f), Solid(0xFF8A7050));
            Vignette(c, 0.5f);
            break;
        }
        case Scene::kTown:
            Sky(c, 0xFF1A2450, 0xFFB8687A, h * 0.5f);
            Stars(c, 151, 80, h * 0.35f, 0.7f);
            Houses(c, h * 0.56f, -20, w + 20, 0xFF2A2440, 0xFFFFD890, 152);
            Houses(c, h * 0.7f, -40, w + 40, 0xFF1A1628, 0xFFFFC870, 153);
            c.Fill(Contour{{0, h * 0.7f}, {w, h * 0.7f}, {w, h}, {0, h}}, VerticalGradient(0xFF3A3440, 0xFF141018, h * 0.7f, h));
            for (float x : {w * 0.2f, w * 0.5f, w * 0.8f}) {
                c.Fill(RectContour(x - 2, h * 0.62f, x + 2, h * 0.86f), Solid(0xFF101014));
                Glow(c, x, h * 0.62f, 70, 0xC0FFD890);
                c.Fill(EllipseContour(x, h * 0.62f, 6, 8), Solid(0xFFFFF0C0));
            }
            Vignette(c, 0.4f);
            break;
        case Scene::kHarbor:
            Sky(c, 0xFF7AB0E0, 0xFFE8F0F4, h * 0.5f);
            Sea(c, h * 0.5f, 0xFF2A5A80, 0xFF8AB8D8, w * 0.6f, 0xFFFFFFFF, 162);
            Houses(c, h * 0.5f, w * 0.55f, w + 20, 0xFFB8A89A, 0xFF4A5A6A, 163);
            c.Fill(RectContour(0, h * 0.7f, w * 0.45f, h * 0.74f), Solid(0xFF7A5A3A));
            // Posts start under the deck, every 40 pixels: at width 800 nine of them, from x = 10
            // to 330.
            for (float x = 10; x < w * 0.45f; x += 40) c.Fill(RectContour(x, h * 0.74f, x + 6, h * 0.9f), Solid(0xFF4A3420));
            Boat(c, w * 0.62f, h * 0.66f, 60, 0xFFD84A3A);
            Boat(c, w * 0.82f, h * 0.6f, 40, 0xFF3A6AA8);
            for (int i = 0; i < 4; ++i) {
                const float x = w * (0.2f + 0.15f * float(i)), y = h * (0.15f + 0.05f * float(i % 2));
                c.Fill(PolylinePath({{x - 10, y}, {x, y + 4}, {x + 10, y}}, 2), Solid(0xFF404850));
            }
            break;
        case Scene::kStorm: {
            // Dividing x by 140 but y by 70 stretches the clouds to twice their height. The weight
            // grows from 0.6 at the top to 1.15 at the horizon, which shifts the mix towards the
            // second colour.
            c.Fill(RectContour(0, 0, w, h * 0.55f), [=](float x, float y) {
                const float n = FractalNoise(x / 140, y / 70, 171, 5);
                return Mix(0xFF141820, 0xFF4A5260, n * (0.6f + y / h));
            });
            Sea(c, h * 0.55f, 0xFF0A1014, 0xFF2A3440, w * 0.5f, 0xFFB0C0D0, 172);
            Ridge(c, h * 0.75f, 70, 150, 0xFF141A1E, 0xFF060808, 173, -20, w * 0.45f);
            Lighthouse(c, w * 0.22f, h * 0.7f, h * 0.38f, true, -0.1f);
            Random random(174);
            for (int i = 0; i < 380; ++i) {
                // Streaks lean left as they fall, a length of 20 going 7 left and 20 down, so
                // their starts reach past the right edge and above the top.
                const float x = random.Range(0, w + 100), y = random.Range(-40, h), len = random.Range(14, 34);
                c.Fill(LinePath({x, y}, {x - len * 0.35f, y + len}, 1.1f), Solid(0x50C8D8E8));
            }
            Vignette(c, 0.55f);
            break;
        }
        case Scene::kFestival:
            Sky(c, 0xFF0A0A20, 0xFF3A2448, h * 0.6f);
            Stars(c, 181, 90, h * 0.5f, 0.6f);
            Houses(c, h * 0.74f, -30, w + 30, 0xFF1A1220, 0xFFFFC060, 182);
            c.Fill(RectContour(0, h * 0.74f, w, h), VerticalGradient(0xFF2A1E24, 0xFF0C080A, h * 0.74f, h));
            Lanterns(c, h * 0.12f, 60, 183);
            Lanterns(c, h * 0.3f, 40, 184);
            Vignette(c, 0.4f);
            break;
        case Scene::kHill:
            Sky(c, 0xFF8AB0E0, 0xFFFFE8C8, h * 0.56f);
            Sea(c, h * 0.56f, 0xFF3A6A90, 0xFFA8C8E0, w * 0.5f, 0xFFFFFFFF, 192);
            Ridge(c, h * 0.8f, 160, 300, 0xFF6A9A4A, 0xFF2A4A20, 193);
            {
                Random random(194);
                for (int i = 0; i < 160; ++i) {
                    const float x = random.Range(0, w), y = random.Range(h * 0.74f, h);
                    const uint32_t colour = i % 3 == 0 ? 0xFFFFFFFF : i % 3 == 1 ? 0xFFFFE070 : 0xFFF0A0C0;
                    c.Fill(EllipseContour(x, y, 2.5f, 2.5f), Solid(colour));
                }
            }
            break;
        case Scene::kDusk:
            Sky(c, 0xFF3A2A5A, 0xFFFF9A60, h * 0.58f);
            Glow(c, w * 0.5f, h * 0.58f, 220, 0xC0FFD080);
            // The sun is centred on the horizon and must come before the sea, which then covers
            // its lower half.
            c.Fill(EllipseContour(w * 0.5f, h * 0.58f, 40, 40), Solid(0xFFFFE8B0));
            Sea(c, h * 0.58f, 0xFF2A1E3A, 0xFFB86A58, w * 0.5f, 0xFFFFD890, 202);
            break;
    }
    return c;
}
