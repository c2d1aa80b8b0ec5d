/*
 * Draws the pictures of the save and load screens and records where their parts go. The constants
 * hold positions on an 800 × 600 screen or inside a slot; AddSavePictures and its helpers use them
 * both to draw and to write the named layers, so picture and layout move together. Strips of
 * states or digits are drawn cell by cell through BuildCells, and the PictureInfo given to it then
 * goes with the canvas to kit.Picture. A strip needs a new PictureInfo of its own, since layer
 * entries add up in it.
 */
#include <string>
#include <vector>

#include "tools/demo/demo_parts.h"
#include "tools/demo/scenery.h"
#include "tools/demo/ui_style.h"

namespace {

constexpr GRect kTitle = {24, 18, 224, 62};
constexpr GRect kList = {24, 84, 530, 564};
// The list holds whole cells: 506 / 253 = 2 columns and 480 / 120 = 4 rows. Change kList and kGrid
// together, or cells will be cut off at its edge.
constexpr GSize kGrid = {253, 120};
constexpr GRect kScroll = {534, 102, 550, 546};
// Lies inside kScroll with 14 pixels left at both ends: 116 - 102 and 546 - 532.
constexpr GRect kSlide = {534, 116, 550, 532};
constexpr GPoint kUp = {534, 84}, kDown = {534, 548};
constexpr GRect kInfo = {560, 84, 784, 528};
constexpr GRect kInfoNumber = {576, 98, 636, 126};
constexpr GRect kInfoThumb = {608, 136, 736, 232};
constexpr GRect kInfoTitle = {568, 244, 776, 292};
constexpr GRect kInfoText = {568, 298, 776, 520};
constexpr GPoint kClose = {664, 542};
constexpr GSize kPageButton = {72, 32};
constexpr int32_t kPageLeft = 252, kPageTop = 24;

// A slot is the grid cell less 8 × 3 pixels.
constexpr GSize kSlot = {kGrid.width - 8, kGrid.height - 3};
// The date takes the whole top line: at 16 pixels it is wider than the space beside the
// thumbnail.
constexpr GRect kSlotDate = {12, 6, 240, 26};
// Slot rectangles count from the slot's own corner. This one is 96 × 72, the same 4 : 3 shape as
// the 128 × 96 kInfoThumb.
constexpr GRect kSlotThumb = {10, 34, 106, 106};
constexpr GRect kSlotTitle = {114, 38, 240, 86};
constexpr GRect kSlotNumber = {218, 88, 240, 108};

const uint32_t kAccents[2] = {0xFF8FC3D9, 0xFFF2C14E};  // save, load

// The cell is the mode's place in the strip, so x positions are shifted by cell.left: 0 for save,
// 800 for load. The y positions need no shift because the cells lie side by side.
void DrawScreen(Canvas& c, const GRect& cell, int mode) {
    // Painted on a canvas of its own because ScreenBackdrop takes its size from the canvas; drawn
    // straight on c, one backdrop would stretch across both modes.
    Canvas backdrop(800, 600);
    scenery::ScreenBackdrop(backdrop, kAccents[mode], 11 + uint32_t(mode));
    c.Draw(backdrop, cell.left, 0);
    auto panel = [&](GRect r) { DrawPanel(c, {r.left + cell.left, r.top, r.right + cell.left, r.bottom}, 10, 150); };
    panel({kList.left - 8, kList.top - 8, kList.right + 8, kList.bottom + 8});
    c.Fill(RectContour(float(cell.left + 24), 72, float(cell.left + 776), 73.5f),
           HorizontalGradient(WithAlpha(kAccents[mode], 0), kAccents[mode], float(cell.left + 24), float(cell.left + 400)));
}

// The state works as two flags: 1 and 3 are on, 2 and 3 have focus. Focus widens the border from 1
// to 2 pixels. The colour test asks for on first, so state 3 gets a wide kLamp border and not a
// kPaper one.
void DrawSlot(Canvas& c, TextPainter& text, const GRect& cell, int state, bool empty) {
    const GRect plate = Inset(cell, 1);
    const bool on = state == 1 || state == 3, focus = state >= 2;
    const float l = float(plate.left), t = float(plate.top), r = float(plate.right), b = float(plate.bottom);
    c.Fill(RoundRectContour(l, t, r, b, 8),
           VerticalGradient(on ? 0xF0354F7A : 0xE0203858, on ? 0xF01A2C4A : 0xE0101C30, t, b));
    c.Fill(FramePath(l, t, r, b, 8, focus ? 2.0f : 1.0f), Solid(on ? palette::kLamp : focus ? palette::kPaper : 0xA08FC3D9));
    const GRect thumb = {cell.left + kSlotThumb.left, cell.top + kSlotThumb.top, cell.left + kSlotThumb.right,
                         cell.top + kSlotThumb.bottom};
    c.Fill(RectContour(float(thumb.left - 1), float(thumb.top - 1), float(thumb.right + 1), float(thumb.bottom + 1)),
           Solid(0xFF0A1422));
    if (empty) {
        // Centred in what the thumbnail and the date line leave free: in a 245 × 117 slot, x from
        // 106 to 245 and y from 26 to 107.
        text.DrawCentred(c, {thumb.right, cell.top + kSlotDate.bottom, cell.right, cell.bottom - 10}, "NO DATA",
                         LabelLook(16, kDisabled));
    }
    const float rule = float(cell.top + kSlotDate.bottom + 3);
    c.Fill(RectContour(float(cell.left + kSlotDate.left), rule, float(cell.left + kSlotDate.right), rule + 1),
           Solid(0x808FC3D9));
}

Canvas Digits(TextPainter& text, GSize cell, int32_t size, PictureInfo& info) {
    // The cell index is itself the digit drawn, so in the 9 pixel wide strip the digit 4 starts at
    // x = 36.
    return BuildCells(cell, 10, [&text, size](Canvas& c, const GRect& r, int digit) {
        TextLook look = TitleLook(size);
        look.face = "IPAPGothic";
        look.tags = "<font color=F2F8F9FF color2=8FC3D9FF><edge size=1 color=0E1A2BFF>";
        text.DrawCentred(c, r, std::to_string(digit), look);
    }, info);
}

Canvas Title(TextPainter& text, const std::string& english, const std::string& japanese) {
    Canvas canvas(kTitle.Width(), kTitle.Height());
    text.Draw(canvas, 0, 2, english, TitleLook(30));
    TextLook small = BodyLook(14);
    // The second text starts 12 pixels after the measured end of the first, so the look measured
    // here must stay the look drawn above.
    text.Draw(canvas, text.Measure(english, TitleLook(30)).width + 12, 18, japanese, small);
    return canvas;
}

}  // namespace

void AddSavePictures(DemoKit& kit) {
    TextPainter& text = kit.Text();
    {
        PictureInfo info;
        Canvas screen = BuildCells({800, 600}, 2, &DrawScreen, info);
        info.Layer("%ttl_save", kTitle).Layer("%ttl_load", kTitle).Layer("%close", RectAt(kClose.x, kClose.y, 120, 40));
        // Seven entries, as many as btn_page.pgx has labels; keep the two counts equal. The step
        // is 72 + 4 = 76, so the first button starts at x = 252 and the last at 252 + 6 × 76 =
        // 708, ending at 780.
        for (int i = 0; i < 7; ++i)
            info.Layer("%page", RectAt(kPageLeft + i * (kPageButton.width + 4), kPageTop, kPageButton.width, kPageButton.height));
        info.Layer("%list", kList).Layer("%scroll", kScroll).Layer("%slid", kSlide);
        info.Layer("%up", RectAt(kUp.x, kUp.y, 16, 16)).Layer("%down", RectAt(kDown.x, kDown.y, 16, 16));
        // Holds just the top left cell, from (24, 84) to (277, 204), not the whole list.
        info.Layer("%grid", RectAt(kList.left, kList.top, kGrid.width, kGrid.height));
        info.Layer("%info", kInfo).Layer("%info_num", kInfoNumber).Layer("%info_thumb", kInfoThumb);
        info.Layer("%info_title", kInfoTitle).Layer("%info_text", kInfoText);
        kit.Picture("parts/save/save.pgx", screen, info);
    }
    kit.Picture("parts/save/ttl_save.pgx", Title(text, "SAVE", "セーブ"));
    kit.Picture("parts/save/ttl_load.pgx", Title(text, "LOAD", "ロード"));
    for (bool empty : {false, true}) {
        PictureInfo info;
        Canvas slots = BuildCells(kSlot, 4, [&text, empty](Canvas& c, const GRect& r, int state) {
            DrawSlot(c, text, r, state, empty);
        }, info);
        // The two %info entries are told apart by their order, date first and title second. An
        // empty slot has neither these nor %thumb and keeps only %num.
        if (!empty) info.Layer("%thumb", kSlotThumb).Layer("%info", kSlotDate).Layer("%info", kSlotTitle);
        info.Layer("%num", kSlotNumber);
        kit.Picture(empty ? "parts/save/data_non.pgx" : "parts/save/data.pgx", slots, info);
    }
    {
        PictureInfo small, large;
        kit.Picture("parts/save/dig_s.pgx", Digits(text, {9, 14}, 13, small), small);
        kit.Picture("parts/save/dig_l.pgx", Digits(text, {15, 24}, 22, large), large);
    }
    {
        Canvas frame(kInfo.Width(), kInfo.Height());
        DrawPanel(frame, {0, 0, kInfo.Width(), kInfo.Height()}, 12, 220);
        // Turns the screen position into one inside the frame: 608 - 560 = 48 and 136 - 84 = 52.
        // The dark backing and its border reach 3 pixels further out, from (45, 49) to (179, 151).
        const int32_t tl = kInfoThumb.left - kInfo.left, tt = kInfoThumb.top - kInfo.top;
        frame.Fill(RectContour(float(tl - 3), float(tt - 3), float(tl + kInfoThumb.Width() + 3), float(tt + kInfoThumb.Height() + 3)),
                   Solid(0xFF0A1422));
        frame.Fill(FramePath(float(tl - 3), float(tt - 3), float(tl + kInfoThumb.Width() + 3), float(tt + kInfoThumb.Height() + 3), 0, 1),
                   Solid(palette::kLamp));
        text.Draw(frame, 16, 14, "No.", BodyLook(14));
        kit.Picture("parts/save/info_frm.pgx", frame);
    }
    {
        PictureInfo info;
        kit.Picture("parts/save/btn_close.pgx", BuildTextButtons(text, {"閉じる"}, {120, 40}, info), info);
    }
    {
        PictureInfo info;
        kit.Picture("parts/save/btn_page.pgx",
                    BuildTextButtons(text, {"1", "2", "3", "4", "5", "履歴", "自動"}, kPageButton, info, 16), info);
    }
    {
        PictureInfo info;
        // The cell is as tall as kScroll, 444 pixels; the insets of 5 leave a bar 6 pixels wide.
        kit.Picture("parts/save/scr_bar.pgx", BuildCells({16, kScroll.Height()}, 2, [](Canvas& c, const GRect& r, int on) {
            c.Fill(RoundRectContour(float(r.left + 5), float(r.top), float(r.right - 5), float(r.bottom), 3),
                   Solid(on ? 0xC0F2C14E : 0x808FC3D9));
        }, info), info);
    }
    {
        PictureInfo info;
        kit.Picture("parts/save/scr_pick.pgx", BuildCells({16, 40}, 4, [](Canvas& c, const GRect& r, int state) {
            DrawButtonPlate(c, r, state, 5);
        }, info), info);
    }
    for (bool up : {true, false}) {
        PictureInfo info;
        kit.Picture(up ? "parts/save/scr_up.pgx" : "parts/save/scr_down.pgx",
                    BuildPartsStrip({ArrowButton(16, up)}, kButtonStates, info), info);
    }
}
