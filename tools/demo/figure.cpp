/*
 * Draws a character from filled shapes laid over one another, in a figure space centred on x = 150
 * with y growing downwards; Map scales and moves it onto the canvas. DrawBody works from back to
 * front: back hair, neck, clothes, arms, head, front hair. DrawFace adds brows, eyes, blush and
 * mouth but no skin, so it relies on a body drawn with the same placement beneath it. A later fill
 * covers an earlier one, which makes the order of the calls part of the picture. Nothing is kept
 * between calls.
 */
#include "tools/demo/figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace figure {

namespace {

constexpr float kPi = 3.14159265f;

// Figure space to canvas.
struct Map {
    Placement at;
    // Scales first and then moves: with at.x = 100, at.y = 20 and a scale of 0.5, the point (150,
    // 100) lands on (175, 70). Lengths go through Len, which leaves the offset out.
    Vec2 operator()(float x, float y) const { return {at.x + x * at.scale, at.y + y * at.scale}; }
    float Len(float v) const { return v * at.scale; }
    Contour Points(std::initializer_list<Vec2> points) const {
        Contour c;
        for (const Vec2& p : points) c.push_back((*this)(p.x, p.y));
        return c;
    }
    Contour Ellipse(float cx, float cy, float rx, float ry) const {
        const Vec2 c = (*this)(cx, cy);
        return EllipseContour(c.x, c.y, Len(rx), Len(ry));
    }
    // Takes y0 and y1 in figure units, so the shading stays on the same part of the body at any
    // placement.
    Paint Vertical(uint32_t top, uint32_t bottom, float y0, float y1) const {
        return VerticalGradient(top, bottom, (*this)(0, y0).y, (*this)(0, y1).y);
    }
    Path Line(std::initializer_list<Vec2> points, float width) const {
        std::vector<Vec2> mapped;
        for (const Vec2& p : points) mapped.push_back((*this)(p.x, p.y));
        return PolylinePath(mapped, Len(width));
    }
};

uint32_t Shade(uint32_t colour, float amount) { return Mix(colour, 0xFF000000, amount); }
uint32_t Light(uint32_t colour, float amount) { return Mix(colour, 0xFFFFFFFF, amount); }

// A smooth closed curve through the points (Catmull-Rom), for hair and cloth outlines.
Contour Smooth(const Map& map, const std::vector<Vec2>& points) {
    Contour out;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // The indices wrap round, which closes the curve: with 4 points, i = 0 uses points 3, 0, 1
        // and 2. Adding n before taking 1 away keeps the unsigned index from dropping below zero.
        // An empty list skips the loop and gives an empty contour.
        const Vec2 p0 = points[(i + n - 1) % n], p1 = points[i], p2 = points[(i + 1) % n], p3 = points[(i + 2) % n];
        // Stops at t = 7/8, because t = 1 is the first sample of the next span and would come
        // twice. 12 points give 96 vertices.
        for (int k = 0; k < 8; ++k) {
            const float t = float(k) / 8, t2 = t * t, t3 = t2 * t;
            // At t = 0 this is p1 itself, so the curve passes through every given point. Halfway
            // the weights are -1/16, 9/16, 9/16 and -1/16, so it can bulge a little beyond the
            // points.
            const float x = 0.5f * (2 * p1.x + (-p0.x + p2.x) * t + (2 * p0.x - 5 * p1.x + 4 * p2.x - p3.x) * t2 +
                                    (-p0.x + 3 * p1.x - 3 * p2.x + p3.x) * t3);
            const float y = 0.5f * (2 * p1.y + (-p0.y + p2.y) * t + (2 * p0.y - 5 * p1.y + 4 * p2.y - p3.y) * t2 +
                                    (-p0.y + 3 * p1.y - 3 * p2.y + p3.y) * t3);
            out.push_back(map(x, y));
        }
    }
    return out;
}

Contour HeadShape(const Map& map) {
    std::vector<Vec2> points;
    for (int i = 0; i < 48; ++i) {
        const float a = 2 * kPi * float(i) / 48;
        const float s = std::sin(a), c = std::cos(a);
        // A positive sine is the lower half of the head, which tapers towards the chin. At 45
        // degrees s * s is 0.5 and the factor 0.86, so the half width there is about 26.8 instead
        // of 31.1.
        const float narrow = s > 0 ? 1 - 0.28f * s * s : 1;
        points.push_back({150 + 44 * c * narrow, 100 + (s > 0 ? 56 : 50) * s});
    }
    Contour head;
    for (const Vec2& p : points) head.push_back(map(p.x, p.y));
    return head;
}

struct ClothColours {
    uint32_t main, shade, accent, trim;
    bool skirt;
};

ClothColours ColoursOf(Cloth cloth) {
    switch (cloth) {
        case Cloth::kCoat: return {0xFF2C3E5C, 0xFF18243A, 0xFFC98E2A, 0xFFE8E0D0, false};
        case Cloth::kDress: return {0xFF8FB8D8, 0xFF5E88AE, 0xFFFFFFFF, 0xFFF2F8F9, true};
        case Cloth::kSailor: return {0xFFF4F2EC, 0xFFC8CCD4, 0xFFC83A3A, 0xFF1D3663, true};
        case Cloth::kSweater: return {0xFFD9A85E, 0xFFA8783A, 0xFF7A4A2A, 0xFF3A5A7A, true};
        case Cloth::kWorkJacket: return {0xFF3E5A46, 0xFF24382A, 0xFFB89A5A, 0xFF8A7A5A, false};
    }
    // Reached only by a value without a case; it gives zero for each colour and no skirt.
    return {};
}

void DrawHairBack(Canvas& canvas, const Map& m, const Character& who) {
    // The gradient is laid out for the long hair, down to 330. A bob ends at about 180 and so
    // shows only the lighter half of it.
    const Paint hair = m.Vertical(Light(who.hair, 0.08f), Shade(who.hair, 0.25f), 40, 330);
    switch (who.hairStyle) {
        case Hair::kLong:
            canvas.Fill(Smooth(m, {{150, 40}, {204, 62}, {214, 150}, {226, 260}, {232, 338}, {190, 330}, {150, 300},
                                   {110, 330}, {68, 338}, {74, 260}, {86, 150}, {96, 62}}),
                        hair);
            break;
        case Hair::kBob:
            canvas.Fill(Smooth(m, {{150, 42}, {202, 60}, {208, 130}, {206, 176}, {176, 180}, {150, 168}, {124, 180},
                                   {94, 176}, {92, 130}, {98, 60}}),
                        hair);
            break;
        case Hair::kCap: break;
    }
}

void DrawHairFront(Canvas& canvas, const Map& m, const Character& who) {
    const Paint hair = m.Vertical(Light(who.hair, 0.12f), Shade(who.hair, 0.15f), 40, 120);
    // The cap replaces the fringe, side locks and highlight, so this branch returns early. The
    // temple hair is drawn before the cap, which covers its upper ends, and the brim goes over the
    // lower edge of the crown.
    if (who.hairStyle == Hair::kCap) {
        // Grey hair at the temples under a fisherman's cap.
        canvas.Fill(Smooth(m, {{104, 92}, {112, 70}, {120, 96}, {114, 116}}), Solid(who.hair));
        canvas.Fill(Smooth(m, {{196, 92}, {188, 70}, {180, 96}, {186, 116}}), Solid(who.hair));
        canvas.Fill(Smooth(m, {{100, 74}, {112, 40}, {150, 30}, {188, 40}, {200, 74}, {150, 68}}),
                    m.Vertical(0xFF3A4A6A, 0xFF1E2838, 30, 76));
        canvas.Fill(Smooth(m, {{96, 76}, {150, 66}, {204, 76}, {204, 84}, {150, 78}, {96, 84}}), Solid(0xFF141A24));
        return;
    }
    // Fringe with a few locks over the forehead.
    const bool bob = who.hairStyle == Hair::kBob;
    canvas.Fill(Smooth(m, {{96, 96}, {98, 58}, {130, 38}, {170, 38}, {202, 58}, {204, 96}, {190, 74}, {176, 84},
                           {166, 70}, {150, 86}, {136, 70}, {122, 84}, {110, 74}}),
                hair);
    // Side locks framing the face.
    canvas.Fill(Smooth(m, {{98, 70}, {108, 100}, {106, bob ? 150.0f : 170.0f}, {96, bob ? 150.0f : 176.0f}, {92, 110}}), hair);
    // Mirrors the lock above about x = 150: each x becomes 300 - x, so 98 turns into 202. Change
    // both together.
    canvas.Fill(Smooth(m, {{202, 70}, {192, 100}, {194, bob ? 150.0f : 170.0f}, {204, bob ? 150.0f : 176.0f}, {208, 110}}), hair);
    // A soft highlight band.
    canvas.Fill(Smooth(m, {{118, 54}, {150, 46}, {182, 54}, {180, 58}, {150, 51}, {120, 58}}),
                Solid(ScaleAlpha(Light(who.hair, 0.6f), 0.55f)));
}

void DrawArms(Canvas& canvas, const Map& m, const Character& who, const ClothColours& cc, Pose pose) {
    const Paint sleeve = m.Vertical(cc.main, cc.shade, 180, 380);
    // Viewer's right arm always hangs down.
    canvas.Fill(Smooth(m, {{214, 184}, {238, 200}, {244, 300}, {240, 372}, {222, 374}, {220, 300}, {208, 210}}), sleeve);
    // The hand starts at y = 384 - 14 = 370, a little above the sleeve's end at 374, so that no
    // gap shows at the wrist.
    canvas.Fill(m.Ellipse(232, 384, 11, 14), Solid(who.skin));
    // Any pose other than kArmsDown gets the hand on the chest. The hanging arm here is the mirror
    // of the one above, with x replaced by 300 - x.
    if (pose == Pose::kArmsDown) {
        canvas.Fill(Smooth(m, {{86, 184}, {62, 200}, {56, 300}, {60, 372}, {78, 374}, {80, 300}, {92, 210}}), sleeve);
        canvas.Fill(m.Ellipse(68, 384, 11, 14), Solid(who.skin));
    } else {
        // The other hand rests on the chest.
        canvas.Fill(Smooth(m, {{86, 184}, {64, 206}, {66, 280}, {100, 292}, {140, 262}, {136, 244}, {102, 262}, {90, 230}}),
                    sleeve);
        canvas.Fill(m.Ellipse(146, 250, 15, 12), Solid(who.skin));
        canvas.Fill(m.Line({{138, 246}, {154, 244}}, 1.2f), Solid(Shade(who.skin, 0.2f)));
    }
}

void DrawClothes(Canvas& canvas, const Map& m, const Character& who, Cloth cloth) {
    const ClothColours cc = ColoursOf(cloth);
    const Paint body = m.Vertical(Light(cc.main, 0.05f), cc.shade, 170, 560);
    // Torso and lower garment in one outline.
    const float hem = cc.skirt ? 470 : 560;
    canvas.Fill(Smooth(m, {{136, 168}, {164, 168}, {214, 182}, {210, 250}, {204, 330}, {224, 400}, {238, hem},
                           {150, hem + 6}, {62, hem}, {76, 400}, {96, 330}, {90, 250}, {86, 182}}),
                body);
    // The legs start at the hem and are drawn before the skirt, whose rounded lower edge then
    // covers their upper ends.
    if (cc.skirt) {
        // Legs below the skirt.
        for (float x : {126.0f, 174.0f}) canvas.Fill(m.Points({{x - 18, hem}, {x + 18, hem}, {x + 14, 570}, {x - 14, 570}}), Solid(Shade(who.skin, 0.06f)));
        // The sailor cloth has a nearly white main colour, so its skirt has its own dark blues;
        // the others reuse the colours of the body.
        canvas.Fill(Smooth(m, {{74, 400}, {150, 410}, {226, 400}, {240, hem}, {150, hem + 6}, {60, hem}}),
                    m.Vertical(cloth == Cloth::kSailor ? 0xFF1D3663 : Shade(cc.main, 0.12f), cloth == Cloth::kSailor ? 0xFF101C36 : cc.shade, 400, hem));
        // The folds spread towards the hem by 0.15 of their distance from the middle: 110 ends at
        // 104, 150 stays, 190 ends at 196.
        for (float x : {110.0f, 150.0f, 190.0f}) canvas.Fill(m.Line({{x, 412}, {x + (x - 150) * 0.15f, hem}}, 1.2f), Solid(0x40000000));
    }
    // The details go over the body and skirt painted above. There is no default, so a cloth
    // without a case keeps the plain shape.
    switch (cloth) {
        case Cloth::kCoat:
            canvas.Fill(m.Points({{136, 168}, {164, 168}, {176, 210}, {150, 240}, {124, 210}}), Solid(cc.trim));
            canvas.Fill(m.Line({{150, 240}, {150, 560}}, 2), Solid(cc.shade));
            for (float y : {270.0f, 330.0f, 390.0f, 450.0f}) canvas.Fill(m.Ellipse(162, y, 5, 5), Solid(cc.accent));
            // Drawn after the buttons, so the belt lies over the lower half of the one at y = 330.
            canvas.Fill(m.Points({{88, 330}, {212, 330}, {212, 344}, {88, 344}}), Solid(cc.shade));
            break;
        case Cloth::kDress:
            canvas.Fill(Smooth(m, {{124, 168}, {176, 168}, {196, 190}, {150, 204}, {104, 190}}), Solid(cc.trim));
            canvas.Fill(m.Points({{92, 326}, {208, 326}, {210, 338}, {90, 338}}), Solid(0xFFF2F8F9));
            break;
        case Cloth::kSailor:
            canvas.Fill(m.Points({{96, 180}, {204, 180}, {176, 250}, {150, 270}, {124, 250}}), Solid(cc.trim));
            // Laid over the collar in the main colour, this triangle leaves only the collar's two
            // sides and lower part visible.
            canvas.Fill(m.Points({{124, 180}, {176, 180}, {150, 240}}), Solid(cc.main));
            canvas.Fill(m.Line({{104, 190}, {150, 258}, {196, 190}}, 2), Solid(0xFFF2F8F9));
            canvas.Fill(Smooth(m, {{138, 244}, {150, 252}, {162, 244}, {170, 276}, {150, 262}, {130, 276}}), Solid(cc.accent));
            break;
        case Cloth::kSweater:
            canvas.Fill(Smooth(m, {{128, 166}, {172, 166}, {178, 184}, {150, 190}, {122, 184}}), Solid(cc.accent));
            // Twelve faint lines, from y = 220 to 374 in steps of 14.
            for (float y = 220; y < 380; y += 14) canvas.Fill(m.Line({{96, y}, {204, y}}, 1), Solid(0x30000000));
            break;
        case Cloth::kWorkJacket:
            canvas.Fill(m.Points({{132, 168}, {168, 168}, {182, 220}, {150, 250}, {118, 220}}), Solid(0xFFD8D2C4));
            canvas.Fill(m.Line({{150, 250}, {150, 560}}, 3), Solid(cc.accent));
            canvas.Fill(m.Points({{100, 300}, {136, 300}, {136, 340}, {100, 340}}), Solid(cc.shade));
            canvas.Fill(m.Points({{164, 300}, {200, 300}, {200, 340}, {164, 340}}), Solid(cc.shade));
            break;
    }
}

}  // namespace

// Must agree with DrawFace, which draws the same curved lines for kSmile whatever the Eyes value
// is.
bool HasOpenEyes(Mood mood) { return mood != Mood::kSmile; }

void DrawBody(Canvas& canvas, const Character& who, Cloth cloth, Pose pose, const Placement& at) {
    const Map m{at};
    DrawHairBack(canvas, m, who);
    // The neck reaches under both neighbours: the clothes begin at 168 and the chin ends at 156,
    // and both are painted later.
    canvas.Fill(m.Points({{139, 140}, {161, 140}, {164, 182}, {136, 182}}), Solid(Shade(who.skin, 0.12f)));
    DrawClothes(canvas, m, who, cloth);
    // The arms follow the clothes so that a hand on the chest lies over the garment. The colours
    // are looked up again from the same cloth, so the sleeves match it.
    DrawArms(canvas, m, who, ColoursOf(cloth), pose);
    // The gradient runs from 50 to 156, the top and the chin of HeadShape; change them together.
    canvas.Fill(HeadShape(m), m.Vertical(Light(who.skin, 0.05f), Shade(who.skin, 0.05f), 50, 156));
    // Ears.
    canvas.Fill(m.Ellipse(106, 108, 6, 11), Solid(Shade(who.skin, 0.06f)));
    canvas.Fill(m.Ellipse(194, 108, 6, 11), Solid(Shade(who.skin, 0.06f)));
    // The pale shape over the lower face reaches down to 168, past the chin at 156. The nose
    // follows it, and the mouth comes later from DrawFace, so both stay visible.
    if (who.aged) {
        canvas.Fill(Smooth(m, {{112, 122}, {150, 134}, {188, 122}, {186, 150}, {150, 168}, {114, 150}}),
                    Solid(0xFFD8D6D0));
    }
    // A small nose.
    canvas.Fill(m.Line({{151, 112}, {149, 120}}, 1.4f), Solid(Shade(who.skin, 0.22f)));
    // Comes last so that the fringe lies over the forehead and the side locks over part of the
    // ears.
    DrawHairFront(canvas, m, who);
}

void DrawFace(Canvas& canvas, const Character& who, Mood mood, Eyes eyes, const Placement& at) {
    const Map m{at};
    const uint32_t ink = 0xFF2A1E1E;
    const bool sad = mood == Mood::kSad || mood == Mood::kShy;
    const bool angry = mood == Mood::kAngry || mood == Mood::kDetermined;
    // Brows.
    for (float side : {-1.0f, 1.0f}) {
        const float x = 150 + side * 21;
        // Heights of the brow's two ends; the inner one is nearer the nose, and a larger number is
        // lower. A sad brow gets 84 inside and 88 outside, an angry one 92 and 84.
        float inner = 88, outer = 86;
        if (sad) inner -= 4, outer += 2;
        if (angry) inner += 4, outer -= 2;
        if (mood == Mood::kSurprised) inner -= 5, outer -= 5;
        canvas.Fill(m.Line({{x - side * 9, inner}, {x + side * 9, outer}}, 2.4f), Solid(Shade(who.hair, 0.2f)));
    }
    // Eyes.
    const float eyeY = mood == Mood::kShy ? 108 : 104;
    for (float side : {-1.0f, 1.0f}) {
        const float x = 150 + side * 20;
        // A smile takes this branch even with open eyes. With y growing downwards, a bend of -4
        // arches the line up, and 3 lets it sag like a closed lid.
        if (mood == Mood::kSmile || eyes == Eyes::kClosed) {
            const float bend = mood == Mood::kSmile ? -4.0f : 3.0f;
            canvas.Fill(m.Line({{x - 9, eyeY + 2}, {x, eyeY + 2 + bend}, {x + 9, eyeY + 2}}, 2.4f), Solid(ink));
            continue;
        }
        // Half-open eyes shrink and also sink by (1 - 0.45) * 5 = 2.75. For a usual eye the iris's
        // upper edge drops by about 8 and the lower rises by only 2.5, so the lid seems to fall.
        const float open = eyes == Eyes::kHalf ? 0.45f : 1.0f;
        // Surprise is tested first, so an aged character also opens the eyes wide.
        const float ry = (mood == Mood::kSurprised ? 11.0f : who.aged ? 5.0f : 9.5f) * open;
        const float glance = mood == Mood::kThinking ? 3.5f : 0;  // looking aside
        canvas.Fill(m.Ellipse(x, eyeY + 2 + (1 - open) * 5, 8.5f, ry + 1), Solid(0xFFFFFFFF));
        canvas.Fill(m.Ellipse(x + glance, eyeY + 3 + (1 - open) * 5, 6.5f, ry),
                    m.Vertical(Shade(who.eyes, 0.35f), Light(who.eyes, 0.25f), eyeY - ry, eyeY + ry));
        canvas.Fill(m.Ellipse(x + glance, eyeY + 3 + (1 - open) * 5, 3, ry * 0.5f), Solid(0xFF141018));
        // Left out when half open, since the lowered lid would cross the spot where the highlight
        // sits.
        if (open > 0.5f) canvas.Fill(m.Ellipse(x + glance + 2.5f, eyeY - 1, 2, 2), Solid(0xFFFFFFFF));
        // Upper lid line.
        const float lid = eyeY + 2 + (1 - open) * 5 - ry - 1;
        canvas.Fill(m.Line({{x - 10, lid + 3}, {x - 3, lid}, {x + 5, lid}, {x + 10, lid + 3}}, 2.6f), Solid(ink));
    }
    // Blush.
    if (mood == Mood::kShy || mood == Mood::kSmile)
        for (float side : {-1.0f, 1.0f}) canvas.Fill(m.Ellipse(150 + side * 28, 122, 9, 4), Solid(0x60FF7A8A));
    // Mouth.
    const float y = who.aged ? 136 : 134;
    switch (mood) {
        case Mood::kSmile:
            canvas.Fill(Smooth(m, {{140, y - 2}, {160, y - 2}, {150, y + 8}}), Solid(0xFFB0404A));
            break;
        case Mood::kSurprised:
            canvas.Fill(m.Ellipse(150, y + 2, 4.5f, 6), Solid(0xFF8A2A34));
            break;
        case Mood::kSad:
        case Mood::kAngry:
            // The middle lies 3 above the ends, which turns the corners of the mouth down.
            canvas.Fill(m.Line({{142, y + 3}, {150, y}, {158, y + 3}}, 1.8f), Solid(ink));
            break;
        case Mood::kThinking:
            canvas.Fill(m.Line({{144, y + 1}, {156, y}}, 1.8f), Solid(ink));
            break;
        // Moods without a case, kShy and kDetermined among them, get a slight smile, the middle 3
        // below the ends.
        default:
            canvas.Fill(m.Line({{142, y}, {150, y + 3}, {158, y}}, 1.8f), Solid(ink));
            break;
    }
}

}  // namespace figure
