/*
 * Draws the settings screen: one opaque window picture that carries the places of its controls,
 * then the controls themselves, several of them as cells for their states. The constants before
 * Window give the positions and sizes, so the layer rectangles and the cells of the tabs and
 * sliders follow one change. Each control is painted relative to the cell rectangle it is given,
 * and the finished strip goes to DemoKit::Picture together with its layers.
 */
#include <string>

#include "tools/demo/demo_parts.h"
#include "tools/demo/scenery.h"
#include "tools/demo/ui_style.h"

namespace {

// The page area: 29 columns of 22 pixels by 14 rows of 32 pixels.
constexpr GRect kPage = {81, 96, 81 + 29 * 22, 96 + 14 * 32};
constexpr GSize kTab = {150, 40};
constexpr int32_t kTabTop = 40;
// Tabs are 150 wide, so steps of 156 leave gaps of 6; their lower edge, 40 + 40, meets the panel's
// top at 80.
constexpr int32_t kTabLeft[3] = {90, 246, 402};
constexpr GSize kButton = {120, 40};
constexpr int32_t kButtonTop = 552;
constexpr GSize kSlider = {240, 24};
constexpr GRect kThumbArea = {6, 0, 234, 24};

Canvas Window(TextPainter& text) {
    Canvas c(800, 600, 0, false);
    scenery::ScreenBackdrop(c, palette::kFoam, 41);
    DrawPanel(c, {40, 80, 760, 600 - 56}, 14, 215);
    // Shades every second of the 14 rows, from row 0 to row 12, with white at an alpha of 12 out
    // of 255.
    for (int row = 0; row < 14; row += 2)
        c.Fill(RectContour(float(kPage.left), float(kPage.top + row * 32), float(kPage.right), float(kPage.top + row * 32 + 32)),
               Solid(0x0CFFFFFF));
    TextLook title = TitleLook(28);
    text.Draw(c, 560, 34, "CONFIG", title);
    return c;
}

}  // namespace

void AddConfigPictures(DemoKit& kit) {
    TextPainter& text = kit.Text();
    {
        PictureInfo info;
        info.Layer("%text", kPage);
        info.Layer("%default", RectAt(316, kButtonTop, kButton.width, kButton.height));
        info.Layer("%ok", RectAt(452, kButtonTop, kButton.width, kButton.height));
        info.Layer("%cancel", RectAt(588, kButtonTop, kButton.width, kButton.height));
        // Adds the same layer name once per tab, so only the order of kTabLeft tells the three
        // apart.
        for (int32_t left : kTabLeft) info.Layer("%page", RectAt(left, kTabTop, kTab.width, kTab.height));
        kit.Picture("parts/config/cfg_window.pgx", Window(text), info);
    }
    {
        PictureInfo info;
        kit.Picture("parts/config/cfg_pagebtn.pgx", BuildTextButtons(text, {"画面と文字", "操作とシステム", "音量"}, kTab, info),
                    info);
    }
    {
        // The filled part of a slider, normal and while its thumb is held.
        PictureInfo info;
        Canvas fill = BuildCells(kSlider, 2, [](Canvas& c, const GRect& r, int active) {
            const float mid = float(r.top + r.bottom) / 2;
            // A paint is asked in canvas coordinates, so the gradient has to start at the cell's
            // own left edge.
            c.Fill(RoundRectContour(float(r.left + 4), mid - 4, float(r.right - 4), mid + 4, 4),
                   HorizontalGradient(active ? 0xFFFBE3A0 : 0xFF2E6F8E, active ? palette::kLamp : palette::kFoam,
                                      float(r.left), float(r.right)));
        }, info);
        info.Layer("%sld_area", kThumbArea);
        kit.Picture("parts/config/cfg_slider_bar.pgx", fill, info);
        Canvas base(kSlider.width, kSlider.height);
        const float mid = float(kSlider.height) / 2;
        // The outline has the same insets as the filled part above, so the filled bar covers the
        // base exactly.
        base.Fill(RoundRectContour(4, mid - 4, float(kSlider.width - 4), mid + 4, 4), Solid(0xC00A1422));
        base.Fill(FramePath(4, mid - 4, float(kSlider.width - 4), mid + 4, 4, 1), Solid(0x908FC3D9));
        kit.Picture("parts/config/cfg_slider_base.pgx", base);
    }
    for (bool vertical : {false, true}) {
        PictureInfo info;
        // The vertical thumb is 12 wide, the same as the bar in cfg_slider_bar_v.
        const GSize thumb = vertical ? GSize{12, 24} : GSize{14, 24};
        kit.Picture(vertical ? "parts/config/cfg_pick_v.pgx" : "parts/config/cfg_pick.pgx",
                    BuildCells(thumb, 5, [](Canvas& c, const GRect& r, int state) { DrawButtonPlate(c, r, state, 4); }, info),
                    info);
    }
    {
        // The face of a drop-down list: stretched to the list's width, the arrow stays.
        PictureInfo info;
        Canvas faces = BuildCells({120, 28}, kButtonStates, [](Canvas& c, const GRect& r, int state) {
            DrawButtonPlate(c, r, state, 5);
            const float cx = float(r.right) - 15, cy = float(r.top + r.bottom) / 2;
            c.Fill(Contour{{cx - 5, cy - 3}, {cx + 5, cy - 3}, {cx, cy + 4}},
                   Solid(IsOnState(state) ? palette::kNavy : palette::kLamp));
        }, info);
        // In a cell starting at 0 the arrow reaches from x = 100 to 110, clear of the stretched
        // part, which ends at 90.
        info.Layer("%zoom", {10, 0, 90, 28});
        kit.Picture("parts/config/cfg_textbtn.pgx", faces, info);
    }
    {
        Canvas bar(12, 60);
        bar.Fill(RoundRectContour(3, 2, 9, 58, 3), Solid(0xC00A1422));
        bar.Fill(FramePath(3, 2, 9, 58, 3, 1), Solid(0x908FC3D9));
        PictureInfo info;
        // Keeps 12 pixels at either end out of the stretched part, and with them the rounded ends,
        // whose radius is 3.
        info.Layer("%zoom", {0, 12, 12, 48});
        kit.Picture("parts/config/cfg_slider_bar_v.pgx", bar, info);
    }
}
