/*
 * Draws the shared look of the interface and packs its parts into pictures with one cell per
 * state. The state tests choose the colours for plates and labels, while panels and text looks are
 * fixed styles. BuildPartsStrip stacks parts of different sizes and calls each part's draw
 * function once per cell; BuildTextButtons feeds it labelled buttons, and BuildCells is the
 * simpler form for a single row of equal cells. Draw functions receive a rectangle already moved
 * to their cell and must paint relative to it.
 */
#include "tools/demo/ui_style.h"

#include <algorithm>

namespace {

// Rows left undrawn between two parts of a strip.
constexpr int32_t kPartGap = 2;

}  // namespace

// The state tests overlap: kDisabledOn is both on and disabled, so code with a separate disabled
// look asks for that first.
bool IsOnState(int state) { return state == kOn || state == kOnFocus || state == kDisabledOn; }
bool IsFocusState(int state) { return state == kOffFocus || state == kOnFocus; }
bool IsDisabledState(int state) { return state == kDisabled || state == kDisabledOn; }

// There is no clamp: insetting by more than half the size swaps the edges, and a negative value
// grows the rectangle.
GRect Inset(const GRect& rect, int32_t by) { return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by}; }

GRect RectAt(int32_t x, int32_t y, int32_t width, int32_t height) { return {x, y, x + width, y + height}; }

void DrawButtonPlate(Canvas& canvas, const GRect& rect, int state, float radius) {
    const float l = float(rect.left), t = float(rect.top), r = float(rect.right), b = float(rect.bottom);
    uint32_t top, bottom, border;
    // Within the disabled branch the on test still matters: it keeps a switched-on button a dull
    // gold instead of grey. No disabled state counts as focused, so the thin border applies.
    if (IsDisabledState(state)) {
        top = IsOnState(state) ? 0xD08C7A50 : 0xC04A5060;
        bottom = IsOnState(state) ? 0xD0665838 : 0xC0363B47;
        border = 0x80A0A8B4;
    } else if (IsOnState(state)) {
        top = IsFocusState(state) ? 0xFFFBE3A0 : 0xFFF6D27A;
        bottom = IsFocusState(state) ? 0xFFE2AE48 : palette::kLampDark;
        border = palette::kPaper;
    } else {
        top = IsFocusState(state) ? 0xF0406FA0 : 0xE62A4A7A;
        bottom = IsFocusState(state) ? 0xF01E3A66 : 0xE616284A;
        border = IsFocusState(state) ? palette::kLamp : 0xC08FC3D9;
    }
    // The order matters: body, then highlight, then border, so that the highlight cannot wash over
    // the frame.
    canvas.Fill(RoundRectContour(l, t, r, b, radius), VerticalGradient(top, bottom, t, b));
    // A soft highlight on the upper half.
    canvas.Fill(RoundRectContour(l + 2, t + 2, r - 2, t + (b - t) / 2, radius - 2),
                VerticalGradient(0x40FFFFFF, 0x00FFFFFF, t, t + (b - t) / 2));
    canvas.Fill(FramePath(l, t, r, b, radius, IsFocusState(state) ? 2.0f : 1.25f), Solid(border));
}

TextLook LabelLook(int32_t size, int state) {
    TextLook look;
    look.size = size;
    // Colours in tags are written with alpha last, unlike the palette with alpha first: 1D3663FF
    // here is kNavy, 0xFF1D3663.
    if (IsDisabledState(state)) look.tags = "<font color=9AA0ACFF><edge size=1 color=20283380>";
    else if (IsOnState(state)) look.tags = "<font color=1D3663FF><edge size=1 color=FFF6D8A0>";
    else look.tags = "<font color=F2F8F9FF><edge size=1 color=0E1A2BFF>";
    return look;
}

void DrawTextButton(Canvas& canvas, TextPainter& text, const GRect& rect, int state, const std::string& label,
                    int32_t size) {
    DrawButtonPlate(canvas, rect, state);
    text.DrawCentred(canvas, rect, label, LabelLook(size, state));
}

// The alpha affects the background fill alone; both border lines keep their own fixed
// transparency. The inner line lies 4 pixels in and takes 3 off the radius, so the radius should
// be at least 3.
void DrawPanel(Canvas& canvas, const GRect& rect, float radius, uint8_t alpha) {
    const float l = float(rect.left), t = float(rect.top), r = float(rect.right), b = float(rect.bottom);
    canvas.Fill(RoundRectContour(l, t, r, b, radius),
                VerticalGradient(WithAlpha(0xFF1F3A66, alpha), WithAlpha(palette::kNight, alpha), t, b));
    canvas.Fill(FramePath(l, t, r, b, radius, 1.5f), Solid(0xD08FC3D9));
    canvas.Fill(FramePath(l + 4, t + 4, r - 4, b - 4, radius - 3, 1.0f), Solid(0x90F2C14E));
}

TextLook TitleLook(int32_t size) {
    TextLook look;
    look.size = size;
    look.face = "IPAPMincho";
    look.tags = "<font color=F6D27AFF color2=C98E2AFF><edge size=2 color=0E1A2BFF><shadow dx=2 dy=2 color=0000007F>";
    return look;
}

TextLook BodyLook(int32_t size) {
    TextLook look;
    look.size = size;
    look.tags = "<font color=F2F8F9FF><edge size=1 color=1D3663FF>";
    return look;
}

TextLook DarkLook(int32_t size) {
    TextLook look;
    look.size = size;
    look.tags = "<font color=1D3663FF>";
    return look;
}

// The cell is as wide as the widest part and as high as all parts with the gaps between them.
// Parts of 44 by 34 and 20 by 10 give a cell of 44 by 34 + 2 + 10 = 46. The list must hold at
// least one part.
Canvas BuildPartsStrip(const std::vector<StripPart>& parts, int cells, PictureInfo& info) {
    int32_t width = 0, height = 0;
    for (const StripPart& part : parts) {
        width = std::max(width, part.size.width);
        height += part.size.height + kPartGap;
    }
    // The loop adds a gap after every part; the one after the last is taken back.
    height -= kPartGap;
    Canvas canvas(width * cells, height);
    info.Cells(width, height, cells);
    int32_t y = 0;
    for (const StripPart& part : parts) {
        // Narrower parts keep their own width at the left of the cell. The layer is recorded once,
        // for cell 0, and the other cells repeat it shifted by the cell width: with 44, cell 3
        // starts at x = 132.
        const GRect rect = RectAt(0, y, part.size.width, part.size.height);
        info.Layer("%parts", rect);
        for (int cell = 0; cell < cells; ++cell)
            part.draw(canvas, {rect.left + cell * width, rect.top, rect.right + cell * width, rect.bottom}, cell);
        y += part.size.height + kPartGap;
    }
    return canvas;
}

StripPart ArrowButton(int32_t side, bool up) {
    return {{side, side}, [up](Canvas& c, const GRect& r, int state) {
                DrawButtonPlate(c, r, state, 4);
                // The sum turns into a float before it is halved, so an odd size centres on a half
                // pixel.
                const float cx = float(r.left + r.right) / 2, cy = float(r.top + r.bottom) / 2;
                // With a side of 20, s is 6: the tip lies 6 from the centre, the base 4.8 beyond
                // it, and the base is 14.4 wide.
                const float s = float(r.Width()) * 0.3f;
                c.Fill(up ? Contour{{cx, cy - s}, {cx + s * 1.2f, cy + s * 0.8f}, {cx - s * 1.2f, cy + s * 0.8f}}
                          : Contour{{cx - s * 1.2f, cy - s * 0.8f}, {cx + s * 1.2f, cy - s * 0.8f}, {cx, cy + s}},
                       Solid(IsOnState(state) ? palette::kNavy : palette::kPaper));
            }};
}

// The given size applies to every button, and labels are not measured against it. The closures
// hold the painter by reference, which is enough because they run before this function returns.
Canvas BuildTextButtons(TextPainter& text, const std::vector<std::string>& labels, GSize size, PictureInfo& info,
                        int32_t textSize) {
    std::vector<StripPart> parts;
    for (const std::string& label : labels)
        parts.push_back({size, [&text, label, textSize](Canvas& c, const GRect& r, int state) {
                             DrawTextButton(c, text, r, state, label, textSize);
                         }});
    return BuildPartsStrip(parts, kButtonStates, info);
}

// Unlike BuildPartsStrip this records the cell grid but no layer entries. Nothing here clips to a
// cell, so a draw function that leaves its rectangle can paint into the neighbour.
Canvas BuildCells(GSize cell, int count, const std::function<void(Canvas&, const GRect&, int)>& draw,
                  PictureInfo& info) {
    Canvas canvas(cell.width * count, cell.height);
    info.Cells(cell.width, cell.height, count);
    for (int i = 0; i < count; ++i) draw(canvas, RectAt(i * cell.width, 0, cell.width, cell.height), i);
    return canvas;
}
