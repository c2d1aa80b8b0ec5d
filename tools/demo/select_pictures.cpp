/*
 * Builds the pictures of the destination screen: a layout that places the arrows, the two arrow
 * buttons, the pick frame and six labelled thumbnails. The thumbnails are full scenes painted by
 * PaintScene and shrunk. kPanel and kFrameMargin tie the frame to the panels, and each finished
 * picture goes to the kit under its path, the thumbnails also with their archive.
 */
#include <string>

#include "imaging/shrink_bg.h"
#include "tools/demo/demo_parts.h"
#include "tools/demo/scenes.h"
#include "tools/demo/ui_style.h"

namespace {

constexpr GSize kPanel = {400, 300};
constexpr int32_t kFrameMargin = 12;
constexpr GSize kArrow = {48, 76};

struct Destination {
    const char* path;
    const char* archive;
    Scene scene;
    const char* label;
};

// The six panels of the drum in panel order; four of them come from the additional
// archives, read by paths that name the archive.
const Destination kPanels[6] = {
    {"parts/select/thumb_web1a.pgx", kPicArchive, Scene::kLighthouseNight, "灯台へ"},
    {"parts/select/thumb_web1b.pgx", kPicArchive, Scene::kCape, "岬へ"},
    {"parts/select/thumb_web2a.pgx", kThirdArchive, Scene::kHarbor, "港へ"},
    {"parts/select/thumb_web2b.pgx", kSecondArchive, Scene::kTown, "町へ"},
    {"parts/select/thumb_web3a.pgx", kThirdArchive, Scene::kShore, "浜へ"},
    {"parts/select/thumb_web3b.pgx", kThirdArchive, Scene::kHill, "丘へ"},
};

// The scene is painted at its default 800 by 600 and halved. The strip and the label box repeat
// kPanel's 400 by 300 as plain numbers and must change with it. If shrinking fails, the label is
// still drawn, on the panel's empty canvas.
Canvas Panel(TextPainter& text, const Destination& destination) {
    const Canvas scene = PaintScene(destination.scene);
    ref_ptr<IGBg> small;
    Canvas panel(kPanel.width, kPanel.height, 0, false);
    if (GSucceeded(ShrinkBg(scene.Image(), &kPanel, &small))) panel.Draw(small.Get(), 0, 0);
    // Both colours share their RGB and differ in alpha, so the strip fades in from nothing and is
    // at full strength by 280, behind the label.
    panel.Fill(RectContour(0, 236, 400, 300), VerticalGradient(0x000E1A2B, 0xE00E1A2B, 236, 280));
    TextLook look = TitleLook(34);
    text.DrawCentred(panel, {0, 244, 400, 296}, destination.label, look);
    return panel;
}

}  // namespace

void AddSelectPictures(DemoKit& kit) {
    {
        Canvas layout(800, 600);
        PictureInfo info;
        info.Layer("%left", RectAt(36, 262, kArrow.width, kArrow.height));
        // Mirrors the left arrow: 800 - 36 - 48 puts it at 716, again 36 from the edge. A top of
        // 262 centres the 76 pixel height on 300.
        info.Layer("%right", RectAt(800 - 36 - kArrow.width, 262, kArrow.width, kArrow.height));
        kit.Picture("parts/select/layout.pgx", layout, info);
    }
    for (bool left : {true, false}) {
        PictureInfo info;
        Canvas arrow = BuildPartsStrip({{kArrow, [left](Canvas& c, const GRect& r, int state) {
                                             DrawButtonPlate(c, r, state, 12);
                                             const float cx = float(r.left + r.right) / 2, cy = float(r.top + r.bottom) / 2;
                                             // d mirrors the triangle, its tip 12 from the centre
                                             // on the side it points to.
                                             const float d = left ? -1.0f : 1.0f;
                                             c.Fill(Contour{{cx - d * 8, cy - 18}, {cx + d * 12, cy}, {cx - d * 8, cy + 18}},
                                                    Solid(IsOnState(state) ? palette::kNavy : palette::kLamp));
                                         }}},
                                       4, info);
        kit.Picture(left ? "parts/select/left.pgx" : "parts/select/right.pgx", arrow, info);
    }
    {
        // The pick frame around the front panel; the panel shows through its middle.
        const GSize frame = {kPanel.width + 2 * kFrameMargin, kPanel.height + 2 * kFrameMargin};
        PictureInfo info;
        Canvas frames = BuildCells(frame, 4, [](Canvas& c, const GRect& r, int state) {
            // State 0 is plain, 1 on, 2 focused and 3 both; on is tested first, so 3 looks like 1.
            const bool focus = state >= 2, on = state % 2 == 1;
            c.Fill(FramePath(float(r.left + 2), float(r.top + 2), float(r.right - 2), float(r.bottom - 2), 10, float(kFrameMargin - 2)),
                   VerticalGradient(on ? 0xFFFBE3A0 : focus ? palette::kLamp : 0xC08FC3D9,
                                    on ? palette::kLampDark : focus ? palette::kLampDark : 0xC02E6F8E, float(r.top), float(r.bottom)));
        }, info);
        // The frame cell is 424 by 324, so a 400 by 300 panel fits with 12 pixels on every side.
        info.Layer("%thumb", RectAt(kFrameMargin, kFrameMargin, kPanel.width, kPanel.height));
        kit.Picture("parts/select/thumb.pgx", frames, info);
    }
    for (const Destination& destination : kPanels)
        kit.Picture(destination.path, Panel(kit.Text(), destination), nullptr, destination.archive);
}
