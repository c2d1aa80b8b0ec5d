/*
 * Paints the pieces of a landscape, such as sky, stars, sea, ridges and buildings, straight onto
 * the caller's canvas. The functions keep no state between calls; positions are pixels with y
 * growing downwards, and colours carry alpha in the top byte. Later calls cover earlier ones, so a
 * scene is built from back to front, with Vignette last to darken everything. Scattered detail
 * comes from the seed passed in, so changing the number or order of random draws changes the
 * pictures. ScreenBackdrop shows the usual order of calls.
 */
#include "tools/demo/scenery.h"

#include <algorithm>
#include <cmath>

namespace scenery {

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

void Sky(Canvas& canvas, uint32_t top, uint32_t horizon, float horizonY) {
    // The rectangle goes one pixel below the horizon, so a sea starting at horizonY overlaps it
    // and leaves no gap.
    canvas.Fill(RectContour(0, 0, float(canvas.Width()), horizonY + 1), VerticalGradient(top, horizon, 0, horizonY));
}

void Stars(Canvas& canvas, uint32_t seed, int count, float horizonY, float brightness) {
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const float x = random.Range(0, float(canvas.Width()));
        const float y = random.Range(0, horizonY) * random.Unit();  // more stars high up
        // The product of two random values makes small stars common and large ones rare; the
        // radius stays between 0.5 and 2.1.
        const float size = 0.5f + random.Unit() * random.Unit() * 1.6f;
        // Full brightness holds for the top fifth of the sky, then fades to 0.2 at the horizon.
        // horizonY is a divisor here and must be above zero.
        const float fade = std::clamp(1.2f - y / horizonY, 0.0f, 1.0f) * brightness;
        canvas.Fill(EllipseContour(x, y, size, size), Solid(ScaleAlpha(0xFFF6F2E0, fade * random.Range(0.5f, 1.0f))));
    }
}

// Squaring the falloff gives a bright core with a soft edge: halfway out the alpha is down to a
// quarter, and at the radius it is zero. The colour's own alpha sets the strength at the centre.
void Glow(Canvas& canvas, float cx, float cy, float radius, uint32_t colour) {
    canvas.Fill(EllipseContour(cx, cy, radius, radius), [=](float x, float y) {
        const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius;
        const float falloff = std::clamp(1.0f - d, 0.0f, 1.0f);
        return ScaleAlpha(colour, falloff * falloff);
    });
}

void Moon(Canvas& canvas, float cx, float cy, float radius, uint32_t colour) {
    // The halo is four times as wide as the disc and comes first, so the disc covers its bright
    // middle.
    Glow(canvas, cx, cy, radius * 4, ScaleAlpha(colour, 0.35f));
    canvas.Fill(EllipseContour(cx, cy, radius, radius), [=](float x, float y) {
        const float shade = 0.85f + 0.15f * FractalNoise(x / 9, y / 9, 7, 3);
        return Mix(0xFF000000, colour, shade);
    });
}

void Sea(Canvas& canvas, float horizonY, uint32_t near, uint32_t far, float lightX, uint32_t light, uint32_t seed) {
    const float w = float(canvas.Width()), h = float(canvas.Height());
    canvas.Fill(RectContour(0, horizonY, w, h), VerticalGradient(far, near, horizonY, h));
    Random random(seed);
    // Rows of waves lie further apart towards the viewer: the step is about 2.2 pixels just below
    // the horizon and 8 at 100 pixels below it. With a horizon at or under the bottom edge the
    // loop does not run, so the division for depth cannot meet zero.
    for (float y = horizonY + 3; y < h; y += 2 + (y - horizonY) * 0.06f) {
        const float depth = (y - horizonY) / (h - horizonY);
        const int waves = 6 + int(depth * 14);
        for (int i = 0; i < waves; ++i) {
            const float x = random.Range(-40, w);
            const float length = random.Range(20, 90) * (0.3f + depth);
            const float distance = std::fabs(x + length / 2 - lightX);
            // The reflection widens with nearness: it reaches 60 pixels to either side of lightX
            // at the horizon and almost 220 at the bottom. Waves further away keep the pale blue.
            const float nearLight = std::clamp(1.0f - distance / (60 + depth * 160), 0.0f, 1.0f);
            const uint32_t colour = Mix(ScaleAlpha(0xFFB0D8E8, 0.18f + depth * 0.12f), ScaleAlpha(light, 0.85f), nearLight);
            canvas.Fill(RoundRectContour(x, y, x + length, y + 0.8f + depth * 1.6f, 1), Solid(colour));
        }
    }
}

void Ridge(Canvas& canvas, float baseY, float amplitude, float scale, uint32_t top, uint32_t bottom, uint32_t seed,
           float fromX, float toX) {
    const float w = float(canvas.Width()), h = float(canvas.Height());
    // Limits the ridge to just outside the picture, so an end that runs off it shows no edge.
    fromX = std::max(fromX, -2.0f);
    toX = std::min(toX, w + 2);
    // A ridge that ends inside the picture slopes down to the sea at that end.
    const bool openLeft = fromX > 0, openRight = toX < w;
    Contour ridge;
    for (float x = fromX; x <= toX; x += 4) {
        float y = baseY - amplitude * FractalNoise(x / scale, 0.5f, seed, 4);
        // A closed end counts as endlessly far away, so only an open end bends the line. The pull
        // grows as a square: a quarter of the way to baseY + 40 at 35 pixels from the end, and all
        // of it at the end itself.
        const float fromEnd = std::min(openLeft ? x - fromX : 1e9f, openRight ? toX - x : 1e9f);
        if (fromEnd < 70) y += (baseY + 40 - y) * (1 - fromEnd / 70) * (1 - fromEnd / 70);
        ridge.push_back({x, y});
    }
    // Two corners below the picture close the outline, so the fill covers everything under the
    // ridge line.
    ridge.push_back({toX, h + 2});
    ridge.push_back({fromX, h + 2});
    canvas.Fill(ridge, VerticalGradient(top, bottom, baseY - amplitude, h));
}

// All sizes follow from height, and baseY is the foot of the tower. The beams and the glow come
// first, so the tower and lantern room stand in front of them.
void Lighthouse(Canvas& canvas, float x, float baseY, float height, bool lit, float beamAngle) {
    const float bottomHalf = height * 0.11f, topHalf = height * 0.07f, top = baseY - height;
    if (lit) {
        // The beam: a long translucent wedge from the lamp.
        const float lampY = top - height * 0.06f;
        // Longer than the canvas is wide, so a nearly level beam from a tower inside the picture
        // runs off the edge on either side.
        const float length = float(canvas.Width()) * 1.2f;
        const float spread = 0.09f;
        for (float side : {-1.0f, 1.0f}) {
            // The second beam points the opposite way by adding half a turn; below it gets half
            // the strength.
            const float a = beamAngle + (side < 0 ? kPi : 0);
            canvas.Fill(Contour{{x, lampY},
                                {x + std::cos(a - spread) * length, lampY + std::sin(a - spread) * length},
                                {x + std::cos(a + spread) * length, lampY + std::sin(a + spread) * length}},
                        [=](float px, float py) {
                            const float d = std::sqrt((px - x) * (px - x) + (py - lampY) * (py - lampY)) / length;
                            return ScaleAlpha(0xFFFFF0C0, 0.38f * std::clamp(1.0f - d, 0.0f, 1.0f) * (side < 0 ? 0.5f : 1.0f));
                        });
        }
        Glow(canvas, x, lampY, height * 0.4f, 0xA0FFE8A0);
    }
    // The tower, striped.
    for (int band = 0; band < 6; ++band) {
        const float y0 = baseY - height * float(band) / 6, y1 = baseY - height * float(band + 1) / 6;
        // The half width shrinks evenly from foot to top, and a band's upper width is the next
        // one's lower width, so the stripes join without steps. At height 252 it goes from about
        // 27.7 to 17.6.
        const float h0 = bottomHalf + (topHalf - bottomHalf) * float(band) / 6;
        const float h1 = bottomHalf + (topHalf - bottomHalf) * float(band + 1) / 6;
        const uint32_t colour = band % 2 ? 0xFFB8403A : 0xFFE8E4DA;
        canvas.Fill(Contour{{x - h0, y0}, {x + h0, y0}, {x + h1, y1}, {x - h1, y1}},
                    HorizontalGradient(Mix(colour, 0xFF000000, 0.1f), Mix(colour, 0xFF000000, 0.55f), x - h0, x + h0));
    }
    // Gallery, lantern room and roof.
    canvas.Fill(RectContour(x - topHalf * 1.5f, top - height * 0.012f, x + topHalf * 1.5f, top + height * 0.01f), Solid(0xFF22262E));
    // Reaches from the tower's top to 9% of the height above it, which encloses the lamp point at
    // 6%.
    canvas.Fill(RectContour(x - topHalf * 0.9f, top - height * 0.09f, x + topHalf * 0.9f, top),
                Solid(lit ? 0xFFFFE69A : 0xFF4A5868));
    canvas.Fill(Contour{{x - topHalf * 1.2f, top - height * 0.09f}, {x + topHalf * 1.2f, top - height * 0.09f},
                        {x, top - height * 0.16f}},
                Solid(0xFF2A2F38));
}

void Houses(Canvas& canvas, float baseY, float fromX, float toX, uint32_t colour, uint32_t windowColour, uint32_t seed) {
    Random random(seed);
    // Houses may overlap by up to 4 pixels or stand up to 6 apart. As a house is at least 34 wide,
    // x always moves on and the loop ends; the last house can reach past toX.
    for (float x = fromX; x < toX;) {
        const float width = random.Range(34, 70), height = random.Range(30, 70), roof = random.Range(10, 22);
        const uint32_t shade = Mix(colour, 0xFF000000, random.Range(0.0f, 0.3f));
        canvas.Fill(Contour{{x, baseY}, {x, baseY - height}, {x + width / 2, baseY - height - roof}, {x + width, baseY - height},
                            {x + width, baseY}},
                    Solid(shade));
        // The limits keep windows off the wall's edges. A wall 30 high has room for one row, one
        // of 70 for four; about 45% of the places get a lit window, and the others stay bare wall.
        for (float wy = baseY - height + 8; wy < baseY - 12; wy += 16)
            for (float wx = x + 6; wx < x + width - 12; wx += 14)
                if (random.Unit() < 0.45f) {
                    canvas.Fill(RectContour(wx, wy, wx + 7, wy + 8), Solid(windowColour));
                    Glow(canvas, wx + 3.5f, wy + 4, 10, ScaleAlpha(windowColour, 0.35f));
                }
        x += width + random.Range(-4, 6);
    }
}

void Vignette(Canvas& canvas, float strength) {
    const float w = float(canvas.Width()), h = float(canvas.Height());
    canvas.Fill(RectContour(0, 0, w, h), [=](float x, float y) {
        const float dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
        // The middle stays clear, the middle of an edge gets (1 - 0.35) / 1.3 = 0.5 of the
        // strength, and the corners reach all of it.
        const float d = std::clamp((dx * dx + dy * dy - 0.35f) / 1.3f, 0.0f, 1.0f);
        return ScaleAlpha(0xFF000000, d * strength);
    });
}

void Grain(Canvas& canvas, const GRect& rect, float strength, uint32_t seed) {
    canvas.Fill(RectContour(float(rect.left), float(rect.top), float(rect.right), float(rect.bottom)),
                [=](float x, float y) {
                    const float n = FractalNoise(x / 3, y / 3, seed, 2);
                    // Noise above 0.5 lightens and below it darkens, so the average tone stays
                    // near what it was. With strength 0.2, a value of 0.7 gives white at alpha
                    // 0.04.
                    return n > 0.5f ? ScaleAlpha(0xFFFFFFFF, (n - 0.5f) * strength) : ScaleAlpha(0xFF000000, (0.5f - n) * strength);
                });
}

}  // namespace scenery

namespace scenery {

// The glow and the sea's reflection share x = 0.8 of the width, so they read as one light; move
// them together. The sea is opaque and comes after the glow, hiding its lower half. At a height of
// 600 the horizon lies at 372.
void ScreenBackdrop(Canvas& canvas, uint32_t accent, uint32_t seed) {
    const float horizon = float(canvas.Height()) * 0.62f;
    Sky(canvas, 0xFF060C18, 0xFF1E3A5E, horizon);
    Stars(canvas, seed, 140, horizon, 0.8f);
    Glow(canvas, float(canvas.Width()) * 0.8f, horizon, 260, ScaleAlpha(accent, 0.35f));
    Sea(canvas, horizon, 0xFF050A14, 0xFF1A3454, float(canvas.Width()) * 0.8f, accent, seed + 1);
    Vignette(canvas, 0.6f);
}

}  // namespace scenery
