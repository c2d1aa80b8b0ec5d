/*
 * Paints the pictures of a toolbar for an 800 by 600 screen and hands them to the demo kit under
 * parts/toolbar/. The icon functions draw around a centre point in a given ink, IconButton joins
 * one of them to a button plate as a strip part, and AddToolbarPictures builds the layout, bars,
 * buttons, tooltips, volume slider and small windows. The button number ties it together: for 0 to
 * 12 the left edges, the icon choice and the tooltips follow one order, so a change to one list
 * needs the same change in the others.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tools/demo/demo_parts.h"
#include "tools/demo/ui_style.h"

namespace {

// Rectangles hold left, top, right and bottom in screen pixels. Both bars are 44 high, the cell
// height that bar.pgx is drawn with.
constexpr GRect kBottomBar = {0, 556, 800, 600};
constexpr GRect kTopBar = {0, 0, 800, 44};
constexpr GSize kButton = {44, 34};
// Centres the buttons in the bottom bar: 556 + 5 = 561, and 561 + 34 = 595 leaves 5 pixels below
// as well.
constexpr int32_t kButtonTop = 561;
// Left edges of the toolbar's buttons 0 to 12.
constexpr int32_t kButtonLeft[13] = {10, 60, 106, 266, 324, 370, 416, 462, 516, 570, 616, 662, 746};
// Sits between buttons 2 and 3 with 4 pixels to spare on each side: button 2 ends at 106 + 44 =
// 150 and button 3 starts at 266.
constexpr GRect kVolume = {154, 566, 262, 590};
// This window and the history window share their top, right and bottom edges, so they cover the
// same corner of the screen, 8 pixels above the bottom bar.
constexpr GRect kAutoWindow = {612, 488, 788, 548};
constexpr GRect kHistoryWindow = {424, 488, 788, 548};

using Icon = void (*)(Canvas&, float cx, float cy, uint32_t ink, int state);

// One closed outline, walked point by point: a small box on the left that opens into a cone up to
// cx + 1. SoundIcon and VoiceIcon shift it left to make room for their own marks.
void Speaker(Canvas& c, float cx, float cy, uint32_t ink) {
    c.Fill(Contour{{cx - 10, cy - 4}, {cx - 5, cy - 4}, {cx + 1, cy - 9}, {cx + 1, cy + 9}, {cx - 5, cy + 4}, {cx - 10, cy + 4}},
           Solid(ink));
}

void MenuIcon(Canvas& c, float cx, float cy, uint32_t ink, int) {
    for (int i = -1; i <= 1; ++i) c.Fill(RoundRectContour(cx - 10, cy + i * 6 - 1.5f, cx + 10, cy + i * 6 + 1.5f, 1.5f), Solid(ink));
}

void SoundIcon(Canvas& c, float cx, float cy, uint32_t ink, int state) {
    Speaker(c, cx - 2, cy, ink);
    // The on states, kDisabledOn included, show two sound waves. The others show a cross that
    // ignores the ink and stays coral even on a disabled plate.
    if (IsOnState(state)) {
        for (float r : {6.0f, 10.5f}) {
            std::vector<Vec2> arc;
            for (int i = -4; i <= 4; ++i) {
                // Nine points run from -0.64 to 0.64 radians, about 37 degrees to either side of
                // the horizontal, so each wave opens to the right.
                const float a = float(i) * 0.16f;
                arc.push_back({cx + 1 + r * std::cos(a), cy + r * std::sin(a)});
            }
            c.Fill(PolylinePath(arc, 1.8f), Solid(ink));
        }
    } else {
        c.Fill(LinePath({cx + 4, cy - 5}, {cx + 12, cy + 5}, 2.2f), Solid(palette::kCoral));
        c.Fill(LinePath({cx + 12, cy - 5}, {cx + 4, cy + 5}, 2.2f), Solid(palette::kCoral));
    }
}

void MinusIcon(Canvas& c, float cx, float cy, uint32_t ink, int) {
    c.Fill(RoundRectContour(cx - 8, cy - 1.6f, cx + 8, cy + 1.6f, 1.5f), Solid(ink));
}

void PlusIcon(Canvas& c, float cx, float cy, uint32_t ink, int state) {
    // The two bars overlap in the middle. That does not show as a darker square because InkOf
    // returns opaque colours.
    MinusIcon(c, cx, cy, ink, state);
    c.Fill(RoundRectContour(cx - 1.6f, cy - 8, cx + 1.6f, cy + 8, 1.5f), Solid(ink));
}

// An arrow into (or out of) a tray; quick variants carry a small "Q".
void TrayIcon(Canvas& c, float cx, float cy, uint32_t ink, bool down, bool quick, TextPainter* text) {
    c.Fill(PolylinePath({{cx - 10, cy + 2}, {cx - 10, cy + 9}, {cx + 10, cy + 9}, {cx + 10, cy + 2}}, 2.0f), Solid(ink));
    // The y axis points down, so a down arrow has its tip at the larger y, between the sides of
    // the tray, and an up arrow is the mirrored case.
    const float tip = down ? cy + 5 : cy - 10, tail = down ? cy - 10 : cy + 5;
    // The shaft ends 3 pixels short of the tip, inside the head that begins 5 pixels back, so its
    // blunt end does not cover the point.
    c.Fill(LinePath({cx, tail}, {cx, tip + (down ? -3 : 3)}, 2.4f), Solid(ink));
    c.Fill(Contour{{cx - 5, tip + (down ? -5 : 5)}, {cx + 5, tip + (down ? -5 : 5)}, {cx, tip}}, Solid(ink));
    // Without a text painter the quick variants are drawn as plain tray icons.
    if (quick && text) {
        TextLook look;
        look.size = 10;
        look.tags = "<font color=F2C14EFF><edge size=1 color=0E1A2BFF>";
        text->Draw(c, int32_t(cx + 5), int32_t(cy - 12), "Q", look);
    }
}

void HistoryIcon(Canvas& c, float cx, float cy, uint32_t ink, int) {
    c.Fill(FramePath(cx - 9, cy - 11, cx + 9, cy + 11, 2, 1.6f), Solid(ink));
    for (int i = 0; i < 3; ++i) c.Fill(RectContour(cx - 5, cy - 5 + i * 5, cx + 5, cy - 3.6f + i * 5), Solid(ink));
}

void StopIcon(Canvas& c, float cx, float cy, uint32_t ink, int) {
    c.Fill(RoundRectContour(cx - 7, cy - 7, cx + 7, cy + 7, 2), Solid(ink));
}

void PlayIcon(Canvas& c, float cx, float cy, uint32_t ink, int) {
    c.Fill(Contour{{cx - 6, cy - 9}, {cx + 9, cy}, {cx - 6, cy + 9}}, Solid(ink));
}

void AutoIcon(Canvas& c, float cx, float cy, uint32_t ink, int) {
    // Moved left by 2, the triangle spans cx - 8 to cx + 7, which puts it close to the middle of
    // the ring.
    PlayIcon(c, cx - 2, cy, ink, 0);
    c.Fill(RingPath(cx, cy, 13, 1.6f), Solid(ScaleAlpha(ink, 0.7f)));
}

void SkipIcon(Canvas& c, float cx, float cy, uint32_t ink, int) {
    c.Fill(Contour{{cx - 12, cy - 8}, {cx - 2, cy}, {cx - 12, cy + 8}}, Solid(ink));
    c.Fill(Contour{{cx - 3, cy - 8}, {cx + 7, cy}, {cx - 3, cy + 8}}, Solid(ink));
    c.Fill(RectContour(cx + 8, cy - 8, cx + 11, cy + 8), Solid(ink));
}

void PinIcon(Canvas& c, float cx, float cy, uint32_t ink, int state) {
    // Switched on, the pin stands upright. Otherwise its head leans right while the needle's end
    // moves left by 4 * 0.4 = 1.6 pixels.
    const float tilt = IsOnState(state) ? 0.0f : 4.0f;
    c.Fill(EllipseContour(cx + tilt * 0.5f, cy - 6, 5, 5), Solid(ink));
    c.Fill(Contour{{cx - 7 + tilt, cy - 2}, {cx + 7 + tilt, cy - 2}, {cx + tilt * 0.3f, cy + 3}}, Solid(ink));
    c.Fill(LinePath({cx + tilt * 0.3f, cy + 2}, {cx - tilt * 0.4f, cy + 11}, 1.6f), Solid(ink));
}

void UpIcon(Canvas& c, float cx, float cy, uint32_t ink, int) {
    c.Fill(Contour{{cx, cy - 8}, {cx + 9, cy + 6}, {cx - 9, cy + 6}}, Solid(ink));
}

void DownIcon(Canvas& c, float cx, float cy, uint32_t ink, int) {
    c.Fill(Contour{{cx - 9, cy - 6}, {cx + 9, cy - 6}, {cx, cy + 8}}, Solid(ink));
}

void CloseIcon(Canvas& c, float cx, float cy, uint32_t ink, int) {
    c.Fill(LinePath({cx - 7, cy - 7}, {cx + 7, cy + 7}, 2.6f), Solid(ink));
    c.Fill(LinePath({cx + 7, cy - 7}, {cx - 7, cy + 7}, 2.6f), Solid(ink));
}

void VoiceIcon(Canvas& c, float cx, float cy, uint32_t ink, int) {
    Speaker(c, cx - 3, cy, ink);
    c.Fill(EllipseContour(cx + 8, cy + 5, 3, 2.4f), Solid(ink));
    c.Fill(RectContour(cx + 10, cy - 7, cx + 11.4f, cy + 5), Solid(ink));
}

uint32_t InkOf(int state) {
    // Disabled has to be tested first: kDisabledOn also counts as on and would otherwise get the
    // navy ink of a live button.
    if (IsDisabledState(state)) return 0xFF8A909C;
    return IsOnState(state) ? palette::kNavy : palette::kPaper;
}

// Makes the strip part for one button. The kind must be 0 to 18, as it indexes the icon table
// unchecked. The closure keeps a reference to the kit, so it must be drawn while the kit is alive.
StripPart IconButton(DemoKit& kit, int kind) {
    return {kButton, [&kit, kind](Canvas& c, const GRect& r, int state) {
                DrawButtonPlate(c, r, state, 8);
                const float cx = float(r.left + r.right) / 2, cy = float(r.top + r.bottom) / 2;
                const uint32_t ink = InkOf(state);
                switch (kind) {
                    // Even kinds point down into the tray and odd ones up out of it; 6 and 7 are
                    // the quick pair with the letter.
                    case 4: case 5: case 6: case 7:
                        TrayIcon(c, cx, cy, ink, kind == 4 || kind == 6, kind >= 6, &kit.Text());
                        return;
                    default: break;
                }
                // The null slots belong to kinds 4 to 7, which have returned above because
                // TrayIcon takes other arguments. A new kind needs an entry here and a higher loop
                // limit in AddToolbarPictures.
                static constexpr Icon kIcons[19] = {&MenuIcon, &SoundIcon, &MinusIcon, &PlusIcon, nullptr,   nullptr,
                                                    nullptr,   nullptr,    &HistoryIcon, &StopIcon, &AutoIcon, &SkipIcon,
                                                    &PinIcon,  &UpIcon,    &CloseIcon, &VoiceIcon, &DownIcon, &StopIcon,
                                                    &PlayIcon};
                kIcons[kind](c, cx, cy, ink, state);
            }};
}

// Draws a panel with its label at the right, 14 pixels from the edge and centred in height, which
// leaves the left side free for the buttons the layout places there.
Canvas SmallWindow(int32_t width, int32_t height, const std::string& label, TextPainter& text) {
    Canvas canvas(width, height);
    DrawPanel(canvas, {0, 0, width, height}, 10, 235);
    TextLook look = TitleLook(14);
    // Replaces the serif face of TitleLook. This has to happen before Measure, so that the
    // measured width is that of the text drawn.
    look.face = "IPAPGothic";
    const GSize size = text.Measure(label, look);
    text.Draw(canvas, width - size.width - 14, (height - size.height) / 2, label, look);
    return canvas;
}

}  // namespace

// Each block has its own PictureInfo, so the layers and cells of one picture do not carry over
// into the next.
void AddToolbarPictures(DemoKit& kit) {
    {
        Canvas layout(800, 600);
        PictureInfo info;
        info.Layer("%bar", kBottomBar).Layer("%bar", kTopBar);
        // The same layer name is added once per button, so the order of kButtonLeft is what tells
        // the entries apart. The translucent outlines are the only thing painted on the layout.
        for (int32_t left : kButtonLeft) {
            const GRect b = RectAt(left, kButtonTop, kButton.width, kButton.height);
            info.Layer("%f_btn", b);
            layout.Fill(FramePath(float(b.left), float(b.top), float(b.right), float(b.bottom), 0, 1), Solid(0x60FF00FF));
        }
        info.Layer("%volume", kVolume).Layer("%auto_win", kAutoWindow).Layer("%his_win", kHistoryWindow);
        // Buttons stand 50 apart and 13 below the window's top. In a window 60 high, 13 + 34 + 13
        // fills the height exactly.
        for (int i = 0; i < 2; ++i) info.Layer("%auto_btn", RectAt(kAutoWindow.left + 12 + i * 50, kAutoWindow.top + 13, kButton.width, kButton.height));
        for (int i = 0; i < 4; ++i)
            info.Layer("%his_btn", RectAt(kHistoryWindow.left + 12 + i * 50, kHistoryWindow.top + 13, kButton.width, kButton.height));
        kit.Picture("parts/toolbar/toolbar.pgx", layout, info);
    }
    {
        PictureInfo info;
        kit.Picture("parts/toolbar/bar.pgx", BuildCells({800, 44}, 2, [](Canvas& c, const GRect& r, int cell) {
            const float t = float(r.top), b = float(r.bottom), l = float(r.left), rt = float(r.right);
            c.Fill(RectContour(l, t, rt, b), VerticalGradient(cell == 0 ? 0xE01F3A66 : 0xF00E1A2B,
                                                             cell == 0 ? 0xF00E1A2B : 0xE01F3A66, t, b));
            // The cells mirror each other: cell 0 has the gold line near its top edge and cell 1
            // near its bottom edge, with the background gradient reversed to match.
            const float line = cell == 0 ? t + 1 : b - 2.5f;
            // Two halves fade the line in and out again, brightest in the middle. The 400 is half
            // the cell width of 800 and must change with it.
            c.Fill(RectContour(l, line, rt, line + 1.5f), HorizontalGradient(0x00F2C14E, 0xD0F2C14E, l, l + 400));
            c.Fill(RectContour(l + 400, line, rt, line + 1.5f), HorizontalGradient(0xD0F2C14E, 0x00F2C14E, l + 400, rt));
        }, info), info);
    }
    {
        // Parts 0 to 12: the toolbar's buttons; 13 to 16 the history window's (older,
        // close, voice, newer); 17 and 18 the auto-play window's (stop, next page).
        std::vector<StripPart> parts;
        // The loop index becomes the part's place in the strip. With the 2 pixel gap part n starts
        // at y = 36 * n, so part 13 is at 468.
        for (int kind = 0; kind < 19; ++kind) parts.push_back(IconButton(kit, kind));
        PictureInfo info;
        kit.Picture("parts/toolbar/buttons.pgx", BuildPartsStrip(parts, kButtonStates, info), info);
    }
    {
        std::vector<StripPart> tips;
        for (const char* tip : {"システムメニュー [F1]", "サウンド オン／オフ [F2]", "音量を下げる [F3]", "音量を上げる [F4]",
                                "セーブ [F5]", "ロード [F6]", "クイックセーブ [F7]", "クイックロード [F8]", "履歴 [F9]",
                                "オート・スキップを止める [F10]", "オートモード [F11]", "次の選択肢まで進む [F12]",
                                "ツールバーを固定する"}) {
            const TextLook look = BodyLook(14);
            const GSize size = kit.Text().Measure(tip, look);
            // The box is the measured text plus 10 pixels on each side. Look and text are captured
            // by copy because the drawing runs later, in BuildPartsStrip, when this pass of the
            // loop is over.
            tips.push_back({{size.width + 20, 26}, [&kit, look, text = std::string(tip)](Canvas& c, const GRect& r, int) {
                                c.Fill(RoundRectContour(float(r.left), float(r.top), float(r.right), float(r.bottom), 6),
                                       Solid(0xF00E1A2B));
                                c.Fill(FramePath(float(r.left), float(r.top), float(r.right), float(r.bottom), 6, 1),
                                       Solid(palette::kLamp));
                                kit.Text().DrawCentred(c, r, text, look);
                            }});
        }
        PictureInfo info;
        kit.Picture("parts/toolbar/tips.pgx", BuildPartsStrip(tips, 1, info), info);
    }
    {
        // The groove is 6 pixels high in a picture of 108 by 24, from y 9 to 15, and stops 4
        // pixels short of both ends.
        Canvas track(kVolume.Width(), kVolume.Height());
        const float mid = float(kVolume.Height()) / 2;
        track.Fill(RoundRectContour(4, mid - 3, float(kVolume.Width()) - 4, mid + 3, 3),
                   HorizontalGradient(0xFF2E6F8E, palette::kLamp, 4, float(kVolume.Width()) - 4));
        track.Fill(FramePath(4, mid - 3, float(kVolume.Width()) - 4, mid + 3, 3, 1), Solid(0xA0F2F8F9));
        kit.Picture("parts/toolbar/sld_bar.pgx", track);
        PictureInfo info;
        // The plate is drawn 1 pixel inside its 12 by 22 cell, which keeps the plates of
        // neighbouring states 2 pixels apart.
        kit.Picture("parts/toolbar/pick.pgx", BuildCells({12, 22}, kButtonStates, [](Canvas& c, const GRect& r, int state) {
            DrawButtonPlate(c, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, state, 4);
        }, info), info);
    }
    // The sizes come from the rectangles used for the layout's window layers, so picture and layer
    // stay equal when a window is resized.
    kit.Picture("parts/toolbar/auto_win.pgx", SmallWindow(kAutoWindow.Width(), kAutoWindow.Height(), "AUTO", kit.Text()));
    kit.Picture("parts/toolbar/his_win.pgx",
                SmallWindow(kHistoryWindow.Width(), kHistoryWindow.Height(), "HISTORY", kit.Text()));
}
