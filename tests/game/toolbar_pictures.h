#pragma once
// The toolbar's pictures with the demo game's layout: the bar 44 pixels high at the
// bottom (or top) edge, 44 x 34 buttons, the volume slider, and the two small windows
// above the bar's right end with their buttons.
#include <string>
#include <utility>
#include <vector>

#include "game_ui_fixture.h"

namespace game_ui_test {

inline constexpr GRect kToolbarBottom = {0, 556, 800, 600};
inline constexpr GRect kToolbarTop = {0, 0, 800, 44};
inline constexpr int32_t kToolbarButtonLeft[13] = {10, 60, 106, 266, 324, 370, 416, 462, 516, 570, 616, 662, 746};
inline constexpr GRect kAutoWindowRect = {612, 488, 788, 548};
inline constexpr GRect kHistoryWindowRect = {424, 488, 788, 548};
inline constexpr int32_t kTipWidth = 100;
inline constexpr int32_t kTipHeight = 20;

// A column of parts of one size, each a strip of that many cells.
inline std::vector<std::pair<std::string, GRect>> PartColumn(int32_t count, int32_t width, int32_t height) {
    std::vector<std::pair<std::string, GRect>> parts;
    for (int32_t i = 0; i < count; ++i) parts.push_back({"%parts", GRect{0, i * height, width, (i + 1) * height}});
    return parts;
}

inline std::vector<PictureRecipe> ToolbarPictures() {
    std::vector<std::pair<std::string, GRect>> layout = {{"%bar", kToolbarBottom}, {"%bar", kToolbarTop}};
    for (const int32_t left : kToolbarButtonLeft) layout.push_back({"%f_btn", GRect{left, 561, left + 44, 595}});
    layout.push_back({"%volume", GRect{154, 566, 262, 590}});
    layout.push_back({"%auto_win", kAutoWindowRect});
    layout.push_back({"%his_win", kHistoryWindowRect});
    for (int32_t i = 0; i < 2; ++i) layout.push_back({"%auto_btn", GRect{630 + 60 * i, 501, 674 + 60 * i, 535}});
    for (int32_t i = 0; i < 4; ++i) layout.push_back({"%his_btn", GRect{440 + 60 * i, 501, 484 + 60 * i, 535}});
    return {
        {"pic/parts/toolbar/toolbar.pgx", 800, 600, 0xFF000000, layout},
        {"pic/parts/toolbar/bar.pgx", 1600, 44, 0xFF102030, {}, 2},
        {"pic/parts/toolbar/buttons.pgx", 6 * 44, 19 * 34, 0xFF80A0C0, PartColumn(19, 44, 34), 6},
        {"pic/parts/toolbar/tips.pgx", kTipWidth, 13 * kTipHeight, 0xFFFFFFE0, PartColumn(13, kTipWidth, kTipHeight)},
        {"pic/parts/toolbar/sld_bar.pgx", 108, 24, 0xFF606060, PartColumn(1, 108, 24)},
        {"pic/parts/toolbar/pick.pgx", 6 * 12, 24, 0xFFC0C0C0, PartColumn(1, 12, 24), 6},
        {"pic/parts/toolbar/auto_win.pgx", 176, 60, 0xFF203060, {}},
        {"pic/parts/toolbar/his_win.pgx", 364, 60, 0xFF203060, {}},
    };
}

}  // namespace game_ui_test
