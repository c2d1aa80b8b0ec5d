#include <cmath>
#include <string>

#include "tools/demo/demo_parts.h"
#include "tools/demo/ui_style.h"

namespace {

// The message window's places on the 800 × 600 screen.
constexpr GRect kFrame = {12, 416, 788, 574};
constexpr GRect kText = {52, 452, 748, 568};
constexpr GRect kNamePlate = {28, 380, 228, 420};
constexpr GRect kName = {44, 385, 212, 415};

// Frame tints: normal, other viewpoint, the third frame setting, heroine view.
constexpr uint32_t kFrameTops[4] = {0xE01F3A66, 0xE03A2A66, 0xE0184A4A, 0xE0703048};
constexpr uint32_t kFrameBottoms[4] = {0xE80E1A2B, 0xE8181230, 0xE80B2424, 0xE8301420};
constexpr uint32_t kFrameLines[4] = {palette::kLamp, 0xFFB8A0F0, 0xFF8FD9C3, 0xFFF4A8B8};

void DrawFrameCell(Canvas& canvas, const GRect& cell, int kind) {
    const float l = float(cell.left) + 1, t = float(cell.top) + 1, r = float(cell.right) - 1, b = float(cell.bottom) - 1;
    canvas.Fill(RoundRectContour(l, t, r, b, 14), VerticalGradient(kFrameTops[kind], kFrameBottoms[kind], t, b));
    canvas.Fill(FramePath(l, t, r, b, 14, 1.5f), Solid(0xC08FC3D9));
    // A line of the frame's colour under the top edge, fading out to both sides.
    const float mid = (l + r) / 2;
    canvas.Fill(RectContour(l + 24, t + 8, r - 24, t + 9.5f), [=](float x, float) {
        return ScaleAlpha(kFrameLines[kind], 1.0f - std::fabs(x - mid) / (mid - l - 24));
    });
    // Three small stars in the lower right corner.
    for (int i = 0; i < 3; ++i) {
        const float x = r - 30 - float(i) * 14, y = b - 16 - float(i % 2) * 6;
        canvas.Fill(EllipseContour(x, y, 2.2f, 2.2f), Solid(ScaleAlpha(kFrameLines[kind], 0.8f)));
    }
}

void DrawNamePlate(Canvas& canvas, const GRect& cell, int kind) {
    const float l = float(cell.left) + 1, t = float(cell.top) + 1, r = float(cell.right) - 1, b = float(cell.bottom) - 1;
    if (kind < 2) {
        canvas.Fill(RoundRectContour(l, t, r, b, 8),
                    VerticalGradient(kFrameTops[kind], kFrameBottoms[kind], t, b));
        canvas.Fill(FramePath(l, t, r, b, 8, 1.25f), Solid(0xC08FC3D9));
        canvas.Fill(RectContour(l + 10, b - 6, r - 10, b - 4.5f), Solid(kFrameLines[kind]));
    } else {
        // The highlight is drawn additively over the plate: a soft light along its top.
        canvas.Fill(RoundRectContour(l + 2, t + 2, r - 2, b - 2, 7),
                    VerticalGradient(kind == 2 ? 0x60503010 : 0x60302050, 0x00000000, t, b));
    }
}

void DrawWaitCursor(Canvas& canvas, const GRect& cell, int frame) {
    const float phase = float(frame) / 6.0f * 2 * 3.14159265f;
    const float cx = float(cell.left) + 12, cy = float(cell.top) + 12 + 2.5f * std::sin(phase);
    const float s = 7.0f;
    Canvas glow(24, 24, WithAlpha(palette::kLamp, 0));
    glow.Fill(EllipseContour(12, 12 + 2.5f * std::sin(phase), 6, 6), Solid(WithAlpha(palette::kLamp, 160)));
    glow.Blur(3);
    canvas.Draw(glow, cell.left, cell.top, uint8_t(120 + 60 * std::cos(phase)));
    canvas.Fill(Contour{{cx, cy - s}, {cx + s * 0.6f, cy}, {cx, cy + s}, {cx - s * 0.6f, cy}},
                VerticalGradient(0xFFFFF1C0, palette::kLampDark, cy - s, cy + s));
}

void DrawChoicePlate(Canvas& canvas, const GRect& cell, int look) {
    // look: 0 on, 1 off, 2 on with focus, 3 off with focus, 4 disabled.
    static constexpr int kStates[5] = {kOn, kOff, kOnFocus, kOffFocus, kDisabled};
    const GRect plate = {cell.left + 4, cell.top + 3, cell.right - 4, cell.bottom - 3};
    DrawButtonPlate(canvas, plate, kStates[look], float(plate.Height()) / 2);
}

}  // namespace

void AddMessageWindowPictures(DemoKit& kit) {
    {
        // The layout picture is never shown: it carries the places, drawn faintly as a
        // guide for authors.
        Canvas layout(800, 600);
        for (const GRect& r : {kFrame, kText, kNamePlate, kName})
            layout.Fill(FramePath(float(r.left), float(r.top), float(r.right), float(r.bottom), 0, 1), Solid(0x60FF00FF));
        PictureInfo info;
        info.Layer("%name", kName).Layer("%text", kText).Layer("%namewin_pos", kNamePlate).Layer("%textwin_pos", kFrame);
        kit.Picture("parts/frame/textframe.pgx", layout, info);
    }
    {
        PictureInfo info;
        kit.Picture("parts/frame/textwin.pgx",
                    BuildCells({kFrame.Width(), kFrame.Height()}, 4, &DrawFrameCell, info), info);
    }
    {
        PictureInfo info;
        kit.Picture("parts/frame/namewin.pgx",
                    BuildCells({kNamePlate.Width(), kNamePlate.Height()}, 4, &DrawNamePlate, info), info);
    }
    {
        PictureInfo info;
        kit.Picture("parts/frame/waitcur.pgx", BuildCells({24, 24}, 6, &DrawWaitCursor, info), info);
    }
    {
        // Choice plates: the text area is 400 pixels wide, the least width of an item; the
        // middle stretches for longer texts.
        constexpr GSize kPlate = {480, 50};
        PictureInfo info;
        Canvas plates = BuildCells(kPlate, 5, &DrawChoicePlate, info);
        info.Layer("%text", {64, 11, 464, 39}).Layer("%num", {16, 7, 52, 43}).Layer("%zoom", {70, 0, 410, 50});
        kit.Picture("parts/frame/win_menu_base.pgx", plates, info);
    }
    {
        // Number plates by position: part n shows n (part 0 is never used).
        std::vector<StripPart> parts;
        for (int n = 0; n < 10; ++n)
            parts.push_back({{36, 36}, [&kit, n](Canvas& c, const GRect& r, int state) {
                                 const float cx = float(r.left) + 18, cy = float(r.top) + 18;
                                 c.Fill(EllipseContour(cx, cy, 16, 16),
                                        VerticalGradient(state == kDisabled ? 0xFF5A6272 : 0xFF2E6F8E,
                                                         state == kDisabled ? 0xFF363B47 : palette::kDeep, cy - 16, cy + 16));
                                 c.Fill(RingPath(cx, cy, 16, 1.5f),
                                        Solid(IsFocusState(state) ? palette::kPaper : palette::kLamp));
                                 kit.Text().DrawCentred(c, r, std::to_string(n), LabelLook(18, kOff));
                             }});
        PictureInfo info;
        kit.Picture("parts/frame/win_menu_no.pgx", BuildPartsStrip(parts, 5, info), info);
    }
}
