/*
 * Paints the closing credits as 800x600 pages and hands each to the kit as a numbered picture,
 * then adds a closing lighthouse scene. Single pages and the cells of the ending strip share one
 * page painter, which places everything from the cell's left and right edges. The texts come from
 * the two tables, and the loop index decides which table is read.
 */
#include <string>
#include <vector>

#include "tools/demo/demo_parts.h"
#include "tools/demo/scenery.h"
#include "tools/demo/ui_style.h"

namespace {

struct Credit {
    const char* role;
    const char* names;
};

// Credit pictures 1 to 10; picture 9 is a strip with one cell per ending.
constexpr Credit kCredits[10] = {
    {"", "灯台のしろ"},
    {"物語", "潮見町デモ制作班"},
    {"登場人物", "ミオ\n紗良\n源三\nしろ"},
    {"背景・イベント絵", "すべてプログラムで描かれています"},
    {"音楽", "夜の海　夜明け　潮見町　嵐の岬\n灯台守の歌　思い出　帰り道　灯台のしろ"},
    {"効果音・音声", "合成音声と合成音"},
    {"プログラム", "Brovel"},
    {"文字", "IPAゴシック　IPA明朝"},
    {"", ""},
    {"", "遊んでくれて、ありがとう"},
};
// Indexed by the strip's cell number, so it needs one entry for each of the 3 cells asked of
// BuildCells.
constexpr const char* kEndingLines[3] = {"ミオと、しろと。\n灯台の明かりは、今夜もともる。",
                                        "紗良と、一通の手紙。\n港の朝は、少しだけあたたかい。",
                                        "三人と一匹。\n灯台の夜は、もうさびしくない。"};

// Only the cell's left and right are read; heights are fixed for a 600 pixel page. A cell with
// left 800 gets its rule from x 1100 to 1300.
void DrawCreditPage(Canvas& c, TextPainter& text, const GRect& cell, const std::string& role, const std::string& names) {
    c.Fill(RectContour(float(cell.left), 0, float(cell.right), 600), VerticalGradient(0xFFFBFAF6, 0xFFEDE7DA, 0, 600));
    c.Fill(RectContour(float(cell.left + 300), 470, float(cell.left + 500), 471.5f), Solid(0x802E6F8E));
    if (!role.empty()) {
        TextLook look = DarkLook(20);
        look.tags = "<font color=2E6F8EFF>";
        text.DrawCentred(c, {cell.left, 180, cell.right, 220}, role, look);
    }
    // Without a role there is no heading, and the names grow from 28 to 40 pixels.
    TextLook names_look = DarkLook(role.empty() ? 40 : 28);
    names_look.face = "IPAPMincho";
    text.DrawCentred(c, {cell.left, 230, cell.right, 460}, names, names_look);
}

}  // namespace

void AddStaffRollPictures(DemoKit& kit) {
    TextPainter& text = kit.Text();
    for (int i = 0; i < 10; ++i) {
        const std::string path = "parts/staffroll/" + std::to_string(i + 1) + ".pgx";
        // Index 8 is picture 9. Its empty row in kCredits only keeps the later rows in step with
        // their picture numbers.
        if (i == 8) {
            PictureInfo info;
            Canvas endings = BuildCells({800, 600}, 3, [&text](Canvas& c, const GRect& r, int ending) {
                DrawCreditPage(c, text, r, "", kEndingLines[ending]);
            }, info);
            kit.Picture(path, endings, info);
            continue;
        }
        Canvas page(800, 600, 0, false);
        DrawCreditPage(page, text, {0, 0, 800, 600}, kCredits[i].role, kCredits[i].names);
        kit.Picture(path, page);
    }
    // Painted from back to front, since later calls cover earlier ones; the words come last.
    Canvas fin(800, 600, 0, false);
    scenery::Sky(fin, 0xFF6A8CC0, 0xFFF6C890, 380);
    scenery::Sea(fin, 380, 0xFF2A4A6A, 0xFF8AA8C8, 520, 0xFFFFE0A0, 31);
    scenery::Ridge(fin, 400, 24, 90, 0xFF3A4A5A, 0xFF1A2430, 32, 470, 820);
    scenery::Lighthouse(fin, 560, 392, 200, false);
    TextLook look = TitleLook(72);
    text.DrawCentred(fin, {0, 140, 800, 240}, "おしまい", look);
    text.DrawCentred(fin, {0, 240, 800, 280}, "Fin", BodyLook(28));
    kit.Picture("parts/staffroll/fin.pgx", fin);
}
