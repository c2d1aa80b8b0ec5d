/*
 * Draws window frames, the menu cursor, a strip of buttons and the small symbols that stand in for
 * characters, and hands each to the kit. A block paints a Canvas, names rectangles of it in a
 * PictureInfo where the picture has a layout, and passes both to DemoKit::Picture, which encodes
 * them at once. Those rectangles are plain pixel numbers, so a new size or margin must be carried
 * into them by hand.
 */
#include <cmath>
#include <string>

#include "tools/demo/demo_parts.h"
#include "tools/demo/ui_style.h"

namespace {

Canvas Panel(int32_t width, int32_t height, float radius) {
    Canvas canvas(width, height);
    DrawPanel(canvas, {0, 0, width, height}, radius);
    return canvas;
}

// A heart as big as a character cell of that size.
Canvas Heart(int32_t size) {
    Canvas canvas(size, size);
    const float s = float(size);
    Contour heart;
    for (int i = 0; i < 96; ++i) {
        const float t = 2 * 3.14159265f * float(i) / 96.0f;
        // The exponent is a whole number, so pow keeps the sign of a negative sine and the left
        // half mirrors the right.
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve counts y upwards and the canvas downwards, hence the minus. At size 24 the
        // lower tip, y = -17, lands at 10.8 + 17 * 24 / 38, about 21.5, still inside the cell.
        heart.push_back({s / 2 + x * s / 38, s * 0.45f - y * s / 38});
    }
    canvas.Fill(heart, VerticalGradient(0xFFFF9AB4, 0xFFD83A64, 0, s));
    Canvas edge(size, size);
    edge.Fill(heart, Solid(0xFF40101C));
    Canvas result(size, size);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) result.Draw(edge, dx, dy, 90);
    result.Draw(canvas, 0, 0);
    return result;
}

}  // namespace

void AddCommonPictures(DemoKit& kit) {
    {
        PictureInfo info;
        info.Layer("%text", {18, 14, 182, 106}).Layer("%zoom", {28, 28, 172, 92});
        kit.Picture("parts/common/cmn_window.pgx", Panel(200, 120, 12), info);
    }
    {
        PictureInfo info;
        info.Layer("%text", {8, 6, 40, 30}).Layer("%zoom", {12, 12, 36, 24});
        kit.Picture("parts/common/cmn_window2.pgx", Panel(48, 36, 8), info);
    }
    {
        PictureInfo info;
        // The two button places are 120 by 40, the cell size used in cmn_buttons below, with 64
        // pixels free on either side.
        info.Layer("%text", {28, 22, 352, 100}).Layer("%zoom", {60, 50, 320, 110});
        info.Layer("%yes", {64, 120, 184, 160}).Layer("%no", {196, 120, 316, 160});
        kit.Picture("parts/common/cmn_window_yesno.pgx", Panel(380, 180, 14), info);
    }
    {
        // The menu cursor, drawn additively over the chosen line.
        Canvas cursor(220, 34);
        cursor.Fill(RoundRectContour(2, 2, 218, 32, 15), [](float x, float) {
            // Fades both ends over 60 pixels: at x = 32 the factor is 0.5, and from 62 to 158 it
            // is 1.
            const float edge = std::min(x - 2, 218 - x) / 60.0f;
            return ScaleAlpha(0xFF6A5020, std::min(edge, 1.0f));
        });
        cursor.Fill(RectContour(14, 29, 206, 30.5f), Solid(0xC0F2C14E));
        PictureInfo info;
        info.Layer("%text", {14, 4, 206, 30}).Layer("%zoom", {30, 0, 190, 34});
        kit.Picture("parts/common/cmn_select.pgx", cursor, info);
    }
    {
        // Parts: 0 yes, 1 no, 2 decide, 3 cancel, 4 close, 5 OK of a notice, 6 default
        // settings, 7 play a sample, 8 enter a name.
        PictureInfo info;
        std::vector<StripPart> parts;
        // A label's place in this list is its part number; the eighth only holds the place that
        // parts[7] fills afterwards.
        for (const char* label : {"はい", "いいえ", "決定", "キャンセル", "閉じる", "OK", "初期値", "", "名前入力"})
            parts.push_back({{120, 40}, [&kit, label = std::string(label)](Canvas& c, const GRect& r, int state) {
                                 DrawTextButton(c, kit.Text(), r, state, label);
                             }});
        parts[7] = {{60, 30}, [](Canvas& c, const GRect& r, int state) {
                        DrawButtonPlate(c, r, state, 15);
                        const float cx = float(r.left + r.right) / 2 + 2, cy = float(r.top + r.bottom) / 2;
                        c.Fill(Contour{{cx - 6, cy - 8}, {cx + 8, cy}, {cx - 6, cy + 8}},
                               Solid(IsOnState(state) ? palette::kNavy : palette::kPaper));
                    }};
        // Picture takes info by reference, so it sees what BuildPartsStrip put there, whichever
        // argument is evaluated first.
        kit.Picture("parts/common/cmn_buttons.pgx", BuildPartsStrip(parts, kButtonStates, info), info);
    }
    for (int32_t size : {12, 16, 20, 24}) kit.Picture("parts/gaiji/heart" + std::to_string(size) + ".pgx", Heart(size));
    {
        Canvas dot(10, 10);
        dot.Fill(EllipseContour(5, 5, 3.2f, 3.2f), Solid(palette::kInk));
        dot.Fill(EllipseContour(5, 5, 2.2f, 2.2f), Solid(palette::kPaper));
        kit.Picture("parts/gaiji/dot.pgx", dot);
    }
    {
        // It stands for the two characters of "――": one line across both cells.
        Canvas dash(48, 24);
        dash.Fill(RectContour(0, 10.5f, 48, 14), Solid(palette::kInk));
        // One pixel less above and below leaves an ink edge; both bands run the full width, so
        // neighbouring dashes join.
        dash.Fill(RectContour(0, 11.5f, 48, 13), Solid(0xFFFFFFFF));
        kit.Picture("parts/gaiji/dash.pgx", dash);
    }
}
