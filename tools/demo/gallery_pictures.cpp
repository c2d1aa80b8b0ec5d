#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/demo/demo_parts.h"
#include "tools/demo/ui_style.h"

namespace {

// The gallery is an album on the white ground of "bg/w.pgx": light paper panels with
// navy lines.
constexpr GRect kWindow = {20, 76, 780, 584};
constexpr GSize kTab = {150, 40};
constexpr int32_t kTabLeft[3] = {40, 196, 352};
constexpr GPoint kReturn = {640, 24};
constexpr GRect kList = {56, 110, 656, 560};
constexpr GRect kScroll = {690, 120, 706, 550};
constexpr GRect kSlide = {690, 136, 706, 534};
constexpr GPoint kUp = {690, 100}, kDown = {690, 552};
constexpr GRect kPercent = {600, 86, 636, 100};
constexpr GPoint kComplete = {640, 84};
constexpr GRect kMusic = {90, 128, 510, 548};
constexpr GSize kThumbCell = {140, 108};
constexpr GRect kThumbArea = {6, 6, 134, 102};
// The player makes a music button as tall as its title's text picture: one line of the 16
// pixel text preset and a 1 pixel margin above and below it. The plates, the title's place
// and the focus light are exactly that tall, so that the whole of a plate takes a click.
constexpr int32_t kMusicTitleMargin = 1;
constexpr GSize kMusicButton = {420, 16 + 2 * kMusicTitleMargin};
// Where the title's text stands on its plate; the number sits left of it, on its line.
constexpr GRect kMusicTitle = {52, kMusicTitleMargin, 410, kMusicButton.height - kMusicTitleMargin};
constexpr int kTracks = 8;

constexpr uint32_t kPaperPanel = 0xF8F6F2EA;
constexpr uint32_t kLine = 0xFF2E4A72;

// The panel and its shadow both lie inside r: the screen shows exactly r of the picture, so
// a shadow beyond it would be cut off square at the bottom right corner.
void PaperPanel(Canvas& c, const GRect& r) {
    constexpr float kShadowX = 3, kShadowY = 4;
    const float l = float(r.left), t = float(r.top), rt = float(r.right) - kShadowX, b = float(r.bottom) - kShadowY;
    c.Fill(RoundRectContour(l + kShadowX, t + kShadowY, rt + kShadowX, b + kShadowY, 14), Solid(0x30000000));
    c.Fill(RoundRectContour(l, t, rt, b, 14), VerticalGradient(kPaperPanel, 0xF8E8E2D4, t, b));
    c.Fill(FramePath(l, t, rt, b, 14, 2), Solid(kLine));
    c.Fill(FramePath(l + 6, t + 6, rt - 6, b - 6, 10, 1), Solid(0x80C98E2A));
}

void ThumbFrame(Canvas& c, const GRect& cell, int look, bool full) {
    // look: 0 plain, 1 chosen, 2 focused, 3 focused and chosen. The picture area stays clear.
    const bool chosen = look == 1 || look == 3, focus = look >= 2;
    Path frame = FramePath(float(cell.left + 1), float(cell.top + 1), float(cell.right - 1), float(cell.bottom - 1), 6,
                           float(kThumbArea.left));
    c.Fill(frame, VerticalGradient(chosen ? 0xFFF6D27A : 0xFF2A4A7A, chosen ? 0xFFC98E2A : 0xFF16284A, float(cell.top),
                                   float(cell.bottom)));
    if (focus) c.Fill(FramePath(float(cell.left), float(cell.top), float(cell.right), float(cell.bottom), 7, 2), Solid(palette::kLamp));
    if (full) {
        const float cx = float(cell.right) - 12, cy = float(cell.top) + 12;
        Contour star;
        for (int i = 0; i < 10; ++i) {
            const float r = i % 2 ? 3.5f : 8.0f, a = -1.5708f + float(i) * 0.6283f;
            star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        c.Fill(star, Solid(palette::kLamp));
    }
}

Canvas Digits(TextPainter& text, PictureInfo& info) {
    return BuildCells({9, 14}, 10, [&text](Canvas& c, const GRect& r, int digit) {
        TextLook look = DarkLook(13);
        text.DrawCentred(c, r, std::to_string(digit), look);
    }, info);
}

}  // namespace

void AddGalleryPictures(DemoKit& kit) {
    TextPainter& text = kit.Text();
    {
        Canvas menu(800, 600);
        PaperPanel(menu, kWindow);
        PictureInfo info;
        info.Layer("win", kWindow);
        for (int32_t left : kTabLeft) info.Layer("%btn_common", RectAt(left, kReturn.y, kTab.width, kTab.height));
        info.Layer("%btn_common", RectAt(kReturn.x, kReturn.y, 120, 40));
        info.Layer("%bgmwin", kWindow).Layer("%list", kList).Layer("%sld_bg", kScroll).Layer("%sld", kSlide);
        info.Layer("%btn_up", RectAt(kUp.x, kUp.y, 16, 16)).Layer("%btn_down", RectAt(kDown.x, kDown.y, 16, 16));
        info.Layer("%percent", kPercent).Layer("%comp_win", RectAt(kComplete.x, kComplete.y, 120, 20));
        info.Layer("%bgm", kMusic);
        kit.Picture("parts/memory/memory.pgx", menu, info);
    }
    {
        Canvas music(kWindow.Width(), kWindow.Height());
        PaperPanel(music, {0, 0, kWindow.Width(), kWindow.Height()});
        TextLook title = DarkLook(30);
        title.face = "IPAPMincho";
        text.Draw(music, 530, 60, "Music Room", title);
        text.Draw(music, 534, 104, "聴きたい曲を選んでください", DarkLook(16));
        // A record on the right.
        const float cx = 620, cy = 300;
        music.Fill(EllipseContour(cx, cy, 110, 110), Solid(0xFF1A1E26));
        for (float r = 40; r < 106; r += 7) music.Fill(RingPath(cx, cy, r, 0.8f), Solid(0x40FFFFFF));
        music.Fill(EllipseContour(cx, cy, 34, 34), VerticalGradient(palette::kLamp, palette::kLampDark, cy - 34, cy + 34));
        music.Fill(EllipseContour(cx, cy, 4, 4), Solid(0xFF1A1E26));
        kit.Picture("parts/memory/bgmwin.pgx", music);
    }
    {
        PictureInfo info;
        kit.Picture("parts/memory/btn_memories.pgx", BuildTextButtons(text, {"CG", "シーン", "ミュージック"}, kTab, info), info);
    }
    {
        PictureInfo info;
        kit.Picture("parts/memory/btn_memory_return.pgx", BuildTextButtons(text, {"戻る"}, {120, 40}, info), info);
    }
    for (bool full : {false, true}) {
        PictureInfo info;
        Canvas frames = BuildCells(kThumbCell, 4, [full](Canvas& c, const GRect& r, int look) {
            ThumbFrame(c, r, look, full);
        }, info);
        info.Layer("%thumb", kThumbArea);
        kit.Picture(full ? "parts/memory/thumb_full.pgx" : "parts/memory/thumb.pgx", frames, info);
    }
    {
        Canvas track(16, kScroll.Height());
        track.Fill(RoundRectContour(5, 0, 11, float(kScroll.Height()), 3), Solid(0x802E4A72));
        kit.Picture("parts/memory/scr_bar.pgx", track);
        PictureInfo pick;
        kit.Picture("parts/memory/scr_pick.pgx", BuildCells({16, 40}, kButtonStates, [](Canvas& c, const GRect& r, int state) {
            DrawButtonPlate(c, r, state, 5);
        }, pick), pick);
        for (bool up : {true, false}) {
            PictureInfo info;
            kit.Picture(up ? "parts/memory/scr_up.pgx" : "parts/memory/scr_down.pgx",
                        BuildPartsStrip({ArrowButton(16, up)}, kButtonStates, info), info);
        }
    }
    {
        PictureInfo info;
        kit.Picture("parts/memory/digit.pgx", Digits(text, info), info);
        Canvas complete(120, 20);
        text.Draw(complete, 2, 2, "% COMPLETE", DarkLook(14));
        kit.Picture("parts/memory/win_comp.pgx", complete);
    }
    {
        // One button part per track of the music table, four state cells each: slim round
        // plates, the light the same shape.
        constexpr float kPlateRadius = kMusicButton.height / 2.0f;
        std::vector<StripPart> parts;
        for (int track = 0; track < kTracks; ++track)
            parts.push_back({kMusicButton, [&text, track](Canvas& c, const GRect& r, int state) {
                                 DrawButtonPlate(c, r, state, kPlateRadius);
                                 char number[16];
                                 std::snprintf(number, sizeof number, "%02d", track + 1);
                                 text.Draw(c, r.left + 14, r.top + kMusicTitle.top, number, LabelLook(16, state));
                             }});
        PictureInfo info;
        Canvas buttons = BuildPartsStrip(parts, 4, info);
        info.Layer("%text", kMusicTitle).Layer("\t", {0, 0, kMusicButton.width, kMusicButton.height});
        kit.Picture("parts/memory/thumb_bgm.pgx", buttons, info);
        Canvas focus(kMusicButton.width, kMusicButton.height);
        const float width = float(kMusicButton.width), height = float(kMusicButton.height);
        focus.Fill(RoundRectContour(0, 0, width, height, kPlateRadius), Solid(0x30F2C14E));
        focus.Fill(FramePath(0, 0, width, height, kPlateRadius, 2), Solid(palette::kLamp));
        kit.Picture("parts/memory/thumb_bgm2.pgx", focus);
    }
}
