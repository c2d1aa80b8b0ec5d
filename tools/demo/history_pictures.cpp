/*
 * Draws the pictures of the history screen: a base with the text panel, and separate pictures for
 * the four buttons, the slider's pick and the selection frame. The base shows no buttons itself;
 * it carries named layers with the rectangles of the text, the buttons and the pick. The button
 * pictures are built from the same size constant as their layers, so the two stay in step.
 */
#include <string>

#include "tools/demo/demo_parts.h"
#include "tools/demo/ui_style.h"

namespace {

constexpr GRect kText = {90, 80, 690, 520};
constexpr GSize kButton = {48, 40};
constexpr GPoint kUp = {720, 80}, kDown = {720, 480}, kExit = {720, 540}, kPlay = {40, 540};
// The pick's two end places. They are centred on x = 744, as the up and down buttons are (720 + 48
// / 2), and touch the ends of the slider line at 128 and 472. That line is drawn from literal
// numbers, so it must be moved along with them.
constexpr GRect kPickUp = {732, 128, 756, 152}, kPickDown = {732, 448, 756, 472};

// kind follows the order of the names in AddHistoryPictures: up, down, exit, play. y grows
// downwards, so the point at cy - 9 is the tip of the up arrow.
void Icon(Canvas& c, const GRect& r, int state, int kind) {
    DrawButtonPlate(c, r, state, 8);
    const float cx = float(r.left + r.right) / 2, cy = float(r.top + r.bottom) / 2;
    const Paint ink = Solid(IsOnState(state) ? palette::kNavy : palette::kPaper);
    switch (kind) {
        case 0: c.Fill(Contour{{cx, cy - 9}, {cx + 11, cy + 7}, {cx - 11, cy + 7}}, ink); break;
        case 1: c.Fill(Contour{{cx - 11, cy - 7}, {cx + 11, cy - 7}, {cx, cy + 9}}, ink); break;
        case 2:
            c.Fill(LinePath({cx - 8, cy - 8}, {cx + 8, cy + 8}, 3), ink);
            c.Fill(LinePath({cx + 8, cy - 8}, {cx - 8, cy + 8}, 3), ink);
            break;
        default: c.Fill(Contour{{cx - 7, cy - 10}, {cx + 10, cy}, {cx - 7, cy + 10}}, ink); break;
    }
}

}  // namespace

void AddHistoryPictures(DemoKit& kit) {
    {
        Canvas base(800, 600, WithAlpha(palette::kNight, 200));
        DrawPanel(base, {kText.left - 20, kText.top - 20, kText.right + 20, kText.bottom + 20}, 14, 200);
        base.Fill(RectContour(744, 128, 745.5f, 472), Solid(0x808FC3D9));
        kit.Text().Draw(base, 40, 24, "HISTORY", TitleLook(28));
        PictureInfo info;
        info.Layer("%text", kText);
        info.Layer("%up", RectAt(kUp.x, kUp.y, kButton.width, kButton.height));
        info.Layer("%down", RectAt(kDown.x, kDown.y, kButton.width, kButton.height));
        info.Layer("%exit", RectAt(kExit.x, kExit.y, kButton.width, kButton.height));
        info.Layer("%play", RectAt(kPlay.x, kPlay.y, kButton.width, kButton.height));
        info.Layer("%pick_up", kPickUp).Layer("%pick_down", kPickDown);
        kit.Picture("parts/history/history_base.pgx", base, info);
    }
    const char* names[4] = {"up", "down", "exit", "play"};
    for (int kind = 0; kind < 4; ++kind) {
        PictureInfo info;
        Canvas button = BuildCells(kButton, kButtonStates, [kind](Canvas& c, const GRect& r, int state) {
            Icon(c, r, state, kind);
        }, info);
        kit.Picture(std::string("parts/history/history_btn_") + names[kind] + ".pgx", button, info);
    }
    {
        PictureInfo info;
        // Radius 12 is half the cell, which makes the plate a circle.
        kit.Picture("parts/history/history_slider_pick.pgx", BuildCells({24, 24}, 4, [](Canvas& c, const GRect& r, int state) {
            DrawButtonPlate(c, r, state, 12);
        }, info), info);
    }
    {
        Canvas select(100, 40);
        select.Fill(RoundRectContour(1, 1, 99, 39, 8), Solid(0x40F2C14E));
        select.Fill(FramePath(1, 1, 99, 39, 8, 1.5f), Solid(palette::kLamp));
        PictureInfo info;
        // The inner area starts 12 pixels in, past the rounded corners, which end at 1 + 8 = 9.
        info.Layer("%zoom", {12, 12, 88, 28});
        kit.Picture("parts/history/history_select.pgx", select, info);
    }
}
