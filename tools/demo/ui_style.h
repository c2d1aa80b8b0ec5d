#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/demo/canvas.h"
#include "tools/demo/picture_file.h"
#include "tools/demo/text_painter.h"

// The look of the demo's interface: a night-sea palette (deep navy, sea blue, foam, the
// lamp's gold), framed translucent panels and buttons with six state cells.
namespace palette {
inline constexpr uint32_t kNight = 0xFF0E1A2B;
inline constexpr uint32_t kNavy = 0xFF1D3663;
inline constexpr uint32_t kDeep = 0xFF16284A;
inline constexpr uint32_t kSea = 0xFF2E6F8E;
inline constexpr uint32_t kFoam = 0xFF8FC3D9;
inline constexpr uint32_t kLamp = 0xFFF2C14E;
inline constexpr uint32_t kLampDark = 0xFFC98E2A;
inline constexpr uint32_t kPaper = 0xFFF2F8F9;
inline constexpr uint32_t kCoral = 0xFFE07A5F;
inline constexpr uint32_t kGrey = 0xFF5A6272;
inline constexpr uint32_t kInk = 0xFF101820;
}  // namespace palette

// The six cells of a button part, in the order the pattern sprites read them.
enum ButtonState : int { kOff = 0, kOn = 1, kOffFocus = 2, kOnFocus = 3, kDisabled = 4, kDisabledOn = 5 };
inline constexpr int kButtonStates = 6;

bool IsOnState(int state);
bool IsFocusState(int state);
bool IsDisabledState(int state);

// The plate of a button in a state, filling the rectangle.
void DrawButtonPlate(Canvas& canvas, const GRect& rect, int state, float radius = 6);
// The text look of a label on a plate of that state.
TextLook LabelLook(int32_t size, int state);
// A labelled button: plate and centred text.
void DrawTextButton(Canvas& canvas, TextPainter& text, const GRect& rect, int state, const std::string& label,
                    int32_t size = 18);
// A window panel: translucent navy, a gold hairline inside a foam border.
void DrawPanel(Canvas& canvas, const GRect& rect, float radius = 10, uint8_t alpha = 230);
// Standard text looks.
TextLook TitleLook(int32_t size);   // gold with a dark edge, serif
TextLook BodyLook(int32_t size);    // paper with a navy edge
TextLook DarkLook(int32_t size);    // ink on light ground

GRect Inset(const GRect& rect, int32_t by);
GRect RectAt(int32_t x, int32_t y, int32_t width, int32_t height);

// One part of a parts strip: its size and how it is drawn in a state.
struct StripPart {
    GSize size;
    std::function<void(Canvas&, const GRect&, int state)> draw;
};

// A picture of `cells` pattern cells side by side; cell 0 holds the parts one below the
// other, and every cell draws them in its own state. The information gets the cells and a
// "%parts" entry per part (in the coordinates of cell 0).
Canvas BuildPartsStrip(const std::vector<StripPart>& parts, int cells, PictureInfo& info);
// A small square button with an arrow pointing up or down (scroll buttons).
StripPart ArrowButton(int32_t side, bool up);
// Text buttons as a parts strip of six cells.
Canvas BuildTextButtons(TextPainter& text, const std::vector<std::string>& labels, GSize size, PictureInfo& info,
                        int32_t textSize = 18);
// A strip of count cells of one size, cell i drawn by draw(canvas, rect of cell i, i).
Canvas BuildCells(GSize cell, int count, const std::function<void(Canvas&, const GRect&, int)>& draw,
                  PictureInfo& info);
