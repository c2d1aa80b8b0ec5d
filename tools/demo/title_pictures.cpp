/*
 * Paints the opening logos, the notice page, the title screen and the separate pictures for its
 * buttons and cursor. The title picture carries no button faces, only layer rectangles that say
 * where they and the cursor go. Those rectangles and the dark panel painted behind them are
 * computed from the same constants, so a change of layout moves both.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tools/demo/demo_parts.h"
#include "tools/demo/scenery.h"
#include "tools/demo/ui_style.h"

namespace {

constexpr GSize kButton = {220, 40};
// Buttons 40 high at a step of 46 leave gaps of 6; the six tops run from 286 to 516 and the last
// button ends at 556. The panel on the title screen extends to 572.
constexpr int32_t kButtonLeft = 530, kButtonTop = 286, kButtonStep = 46;
constexpr int32_t kCursorLeft = 498;

// The scene is painted on a square canvas of its own, with its origin at the disc's top-left
// corner, because it must be cut to a circle before it reaches the page.
void DrawEmblem(Canvas& c, float cx, float cy, float radius) {
    c.Fill(EllipseContour(cx, cy, radius, radius), VerticalGradient(0xFF1E3A5E, 0xFF0A1426, cy - radius, cy + radius));
    c.Fill(RingPath(cx, cy, radius, 3), Solid(palette::kLamp));
    Canvas inner(int32_t(radius * 2), int32_t(radius * 2));
    scenery::Lighthouse(inner, radius, radius * 1.55f, radius * 1.05f, true, -0.3f);
    inner.Fill(RectContour(0, radius * 1.55f, radius * 2, radius * 2), Solid(0xFF0E2238));
    // Only what falls inside the disc shows.
    Canvas disc(int32_t(radius * 2), int32_t(radius * 2));
    // The mask is 4 pixels smaller than the disc, which keeps the scene clear of the lamp-coloured
    // ring already painted on the page.
    disc.Fill(EllipseContour(radius, radius, radius - 4, radius - 4), Solid(0xFFFFFFFF));
    for (int32_t y = 0; y < inner.Height(); ++y)
        for (int32_t x = 0; x < inner.Width(); ++x) {
            const uint32_t mask = disc.Pixel(x, y) >> 24;
            uint32_t& p = inner.Row(y)[x];
            // Scales the pixel's own alpha by the mask: 255 under a mask of 128 becomes 128, so
            // the smooth edge of the disc carries over, and 0 hides the pixel.
            p = WithAlpha(p, uint8_t(((p >> 24) * mask) / 255));
        }
    c.Draw(inner, int32_t(cx - radius), int32_t(cy - radius));
}

Canvas MakerLogo(TextPainter& text) {
    Canvas c(800, 600, palette::kNight, false);
    scenery::Glow(c, 400, 250, 320, 0x402E6F8E);
    DrawEmblem(c, 400, 230, 96);
    TextLook word = TitleLook(54);
    word.face = "IPAPGothic";
    word.tags = "<font color=F2F8F9FF><edge size=1 color=1D3663FF>";
    text.DrawCentred(c, {0, 350, 800, 420}, "B R O V E L", word);
    text.DrawCentred(c, {0, 420, 800, 450}, "visual novel player", BodyLook(18));
    return c;
}

Canvas SecondLogo(TextPainter& text) {
    Canvas c(800, 600, 0xFFF4F1EA, false);
    for (int i = 0; i < 5; ++i) {
        std::vector<Vec2> wave;
        // Each of the five waves lies 9 pixels lower than the one before and is shifted by one
        // radian, so their crests do not line up.
        for (float x = 250; x <= 550; x += 4) wave.push_back({x, 250 + float(i) * 9 + 6 * std::sin(x / 28 + float(i))});
        c.Fill(PolylinePath(wave, 2.2f), Solid(Mix(0xFF2E6F8E, 0xFF8FC3D9, float(i) / 5)));
    }
    text.DrawCentred(c, {0, 320, 800, 370}, "潮見町デモ制作班", DarkLook(34));
    TextLook small = DarkLook(18);
    small.tags = "<font color=2E6F8EFF>";
    text.DrawCentred(c, {0, 378, 800, 404}, "an original story made for the Brovel player", small);
    return c;
}

Canvas Warning(TextPainter& text) {
    Canvas c(800, 600, 0xFFF4F1EA, false);
    c.Fill(FramePath(60, 90, 740, 510, 16, 2), Solid(0xFF2E6F8E));
    text.DrawCentred(c, {0, 130, 800, 180}, "ご注意", DarkLook(32));
    // The empty line counts in the centring: seven lines at 22 pixels make 7 * 29 - 7 = 196, so
    // the block starts at 237 in a box from 200 to 470.
    text.DrawCentred(c, {80, 200, 720, 470},
                     "この物語はフィクションです。\n登場する人物・団体・土地の名前は\nすべて架空のものです。\n\n"
                     "絵も音も声も、すべてプログラムで\n作られています。\n長く遊ぶときは、ときどき休んでください。",
                     DarkLook(22));
    return c;
}

// Painted from back to front, with 400 passed as the horizon to sky and sea alike. The vignette
// comes before the words and the panel so that it does not darken them.
Canvas TitleScreen(TextPainter& text) {
    Canvas c(800, 600, 0, false);
    scenery::Sky(c, 0xFF050A18, 0xFF24466E, 400);
    scenery::Stars(c, 21, 260, 400);
    scenery::Moon(c, 736, 214, 24, 0xFFF6F0D8);
    scenery::Sea(c, 400, 0xFF050B16, 0xFF1E3C5C, 160, palette::kLamp, 22);
    scenery::Ridge(c, 430, 70, 160, 0xFF101A24, 0xFF05080C, 23, -20, 330);
    scenery::Lighthouse(c, 160, 400, 250, true, -0.22f);
    scenery::Vignette(c, 0.5f);
    TextLook title = TitleLook(64);
    text.DrawCentred(c, {340, 60, 800, 144}, "灯台のしろ", title);
    TextLook sub = BodyLook(18);
    text.DrawCentred(c, {340, 150, 800, 176}, "— 潮見町の、ある夜の話 —", sub);
    // A column of light behind the buttons.
    c.Fill(RoundRectContour(float(kCursorLeft - 20), float(kButtonTop - 18), float(kButtonLeft + kButton.width + 24),
                            float(kButtonTop + 6 * kButtonStep + 10), 16),
           Solid(0x70081020));
    return c;
}

}  // namespace

void AddTitlePictures(DemoKit& kit) {
    TextPainter& text = kit.Text();
    kit.Picture("parts/title/tolv.pgx", MakerLogo(text));
    kit.Picture("parts/title/ttt.pgx", SecondLogo(text));
    kit.Picture("parts/title/warning.pgx", Warning(text));
    {
        PictureInfo info;
        // The six rectangles share one name, so their order tells them apart; it must match the
        // order of the labels given to BuildTextButtons below.
        for (int i = 0; i < 6; ++i) info.Layer("%btn", RectAt(kButtonLeft, kButtonTop + i * kButtonStep, kButton.width, kButton.height));
        // One cursor place per button row: 26 wide from 498, it ends at 524, 6 pixels before the
        // button.
        for (int i = 0; i < 6; ++i) info.Layer("%sel", RectAt(kCursorLeft, kButtonTop + i * kButtonStep, 26, kButton.height));
        kit.Picture("parts/title/title.pgx", TitleScreen(text), info);
    }
    {
        PictureInfo info;
        kit.Picture("parts/title/btn.pgx",
                    BuildTextButtons(text, {"はじめから", "つづきから", "クイックロード", "コンフィグ", "ギャラリー", "おわる"},
                                     kButton, info, 20),
                    info);
    }
    {
        // The cursor: a small beam of the lamp pointing at the button.
        Canvas cursor(26, kButton.height);
        // Starts as the lamp colour at alpha 0 rather than transparent black, so that blurring
        // softens the edge without mixing in a dark tone.
        Canvas glow(26, kButton.height, WithAlpha(palette::kLamp, 0));
        glow.Fill(EllipseContour(10, 20, 7, 7), Solid(WithAlpha(palette::kLamp, 200)));
        // The glow is blurred on its own canvas, which leaves the arrow drawn over it sharp.
        glow.Blur(4);
        cursor.Draw(glow, 0, 0);
        // The tip at (22, 20) lies at half the button's height, and the point (9, 20) notches the
        // back into an arrowhead.
        cursor.Fill(Contour{{4, 10}, {22, 20}, {4, 30}, {9, 20}}, VerticalGradient(0xFFFFF1C0, palette::kLampDark, 10, 30));
        kit.Picture("parts/title/sel.pgx", cursor);
    }
}
