/*
 * Builds a resized picture by cutting the source area and the new picture into matching 3 × 3
 * grids and filling each target region from its source piece. CreateBgFromInfo calls CreateZoomBg,
 * which turns the "%zoom" layer into border widths and flags for CreateNineSliceBg, where the
 * drawing happens. Borders that cannot be used are not an error: they lead to one stretch of the
 * whole area.
 */
#include "imaging/nine_slice_bg.h"

#include <cstdint>
#include <string_view>

#include "foundation/cdb_node.h"
#include "foundation/sjis.h"
#include "imaging/create_bg.h"
#include "imaging/glib_bg_info.h"

namespace {

// A piece of the source and the region of the new picture it fills.
struct Piece {
    // In source pixels; right and bottom are exclusive, as in `to`.
    GRect from;
    // In pixels of the new picture.
    GRect to;
};

void DrawStretched(IGBg* target, IGBg* source, const Piece& piece) {
    const GSize size{piece.to.Width(), piece.to.Height()};
    (void)target->Blt(source, piece.to.left, piece.to.top, 255, &piece.from, &size, nullptr,
                      kBgBltNormal);  // best-effort
}

// Copies at the piece's natural size from the region's top-left corner, the last ones cut
// by the region. A piece with no width or height has nothing to repeat.
void DrawTiled(IGBg* target, IGBg* source, const Piece& piece) {
    const int32_t stepX = piece.from.Width();
    const int32_t stepY = piece.from.Height();
    // A step of 0 would keep the loops below from ever ending.
    if (stepX < 1 || stepY < 1) return;
    // The region is passed as the clip, so a region 25 wide with a step of 10 gets copies at 0, 10
    // and 20, the last cut to 5 pixels.
    for (int32_t y = piece.to.top; y < piece.to.bottom; y += stepY)
        for (int32_t x = piece.to.left; x < piece.to.right; x += stepX)
            (void)target->Blt(source, x, y, 255, &piece.from, nullptr, &piece.to, kBgBltNormal);  // best-effort
}

void Draw(IGBg* target, IGBg* source, const Piece& piece, bool stretch) {
    // Zero borders produce empty pieces, which are skipped here, so callers can pass all nine
    // without checking.
    if (piece.to.IsEmpty() || piece.from.IsEmpty()) return;
    if (stretch) DrawStretched(target, source, piece);
    else DrawTiled(target, source, piece);
}

bool BordersFit(int32_t low, int32_t high, int32_t sourceExtent, int32_t targetExtent) {
    // Summed in 64 bits so that two large borders cannot wrap. Equality is allowed: 10 + 10 fits
    // an extent of 20 and leaves an empty middle.
    return low >= 0 && high >= 0 && int64_t(low) + high <= sourceExtent && int64_t(low) + high <= targetExtent;
}

// A word of the "%zoom" option says to tile only when it is "false" in any case.
bool WordStretches(std::string_view word) { return !EqualsNoCaseSjis(word, "false"); }

}  // namespace

[[nodiscard]] GResult CreateNineSliceBg(IGBg* source, const GRect* sourceRect, int32_t width, int32_t height, int32_t left,
                          int32_t top, int32_t right, int32_t bottom, bool stretchEdges, bool stretchMiddle,
                          ref_ptr<IGBg>* out) {
    if (!source || !out || width < 1 || height < 1) return kGFail;
    const GRect& bounds = *source->GetRect();
    // Parts of sourceRect outside the source are cut off, and the borders are then measured from
    // the edges of what remains.
    const GRect area = sourceRect ? IntersectRect(*sourceRect, bounds) : bounds;
    if (area.IsEmpty()) return kGFail;
    ref_ptr<IGBg> target = CreateBg(width, height, source->HasAlpha(), 0);
    if (!target || !target->GetBits()) return kGFail;

    const int32_t w = area.Width(), h = area.Height();
    // A misfit on one axis drops the borders of both. With all four at 0 the corners and edges are
    // empty and the middle piece covers the whole area.
    if (!BordersFit(left, right, w, width) || !BordersFit(top, bottom, h, height)) {
        left = top = right = bottom = 0;
        stretchEdges = stretchMiddle = true;
    }
    const int32_t x0 = area.left, y0 = area.top;
    // The cuts in the source; the next line holds the same cuts in the target. For x0 = 0, w = 30,
    // left = 10, right = 5 and width = 100, the source is cut at 10 and 25, the target at 10 and
    // 95.
    const int32_t xl = x0 + left, xr = x0 + w - right, yt = y0 + top, yb = y0 + h - bottom;
    const int32_t L = left, T = top, R = width - right, B = height - bottom;

    const Piece corners[] = {
        {{x0, y0, xl, yt}, {0, 0, L, T}},
        {{xr, y0, x0 + w, yt}, {R, 0, width, T}},
        {{x0, yb, xl, y0 + h}, {0, B, L, height}},
        {{xr, yb, x0 + w, y0 + h}, {R, B, width, height}},
    };
    // Source and target corners have equal sizes, so the stretch here is a 1:1 copy.
    for (const Piece& corner : corners) Draw(target.Get(), source, corner, true);
    const Piece edges[] = {
        {{xl, y0, xr, yt}, {L, 0, R, T}},
        {{xl, yb, xr, y0 + h}, {L, B, R, height}},
        {{x0, yt, xl, yb}, {0, T, L, B}},
        {{xr, yt, x0 + w, yb}, {R, T, width, B}},
    };
    for (const Piece& edge : edges) Draw(target.Get(), source, edge, stretchEdges);
    Draw(target.Get(), source, {{xl, yt, xr, yb}, {L, T, R, B}}, stretchMiddle);

    *out = target;
    // The drawing results are dropped, so kGOk says that the picture was created, not that each
    // piece was drawn.
    return kGOk;
}

[[nodiscard]] GResult CreateZoomBg(IGBg* source, const GRect* sourceRect, int32_t width, int32_t height, ref_ptr<IGBg>* out) {
    // A null source ends in the same kGFail as a source without a node.
    IGCDBNode* info = source ? source->GetInfo() : nullptr;
    if (!info) return kGFail;
    IGCDBNode* entry = FindLayerEntry(info, "%zoom", 0);
    GRect middle;
    // The entry is dereferenced further down only once a rectangle has been read from it.
    if (GFailed(ReadLayerRect(entry, &middle)))
        return CreateNineSliceBg(source, sourceRect, width, height, 0, 0, 0, 0, true, true, out);

    IGCDBDataString* optionItem = entry->GetStringData("option");
    bool stretchEdges = true, stretchMiddle = true;
    ParseZoomOption(optionItem ? optionItem->GetString() : nullptr, &stretchEdges, &stretchMiddle);

    const GSize cell = GLibBgInfo(source).GetCellSize();
    // The layer gives the middle's far edges, while the nine-slice wants border widths: a cell 48
    // wide with the middle from 16 to 32 has left 16 and right 48 − 32 = 16.
    const int64_t right = int64_t(cell.width) - middle.right;
    const int64_t bottom = int64_t(cell.height) - middle.bottom;
    // A border that overflows cannot fit; the nine-slice then stretches the whole area.
    const auto border = [](int64_t v) { return v < 0 || v > INT32_MAX ? int32_t(-1) : int32_t(v); };
    // A border turned into −1 fails BordersFit, which is what starts the whole-area stretch.
    return CreateNineSliceBg(source, sourceRect, width, height, middle.left, middle.top, border(right), border(bottom),
                             stretchEdges, stretchMiddle, out);
}

ref_ptr<IGBg> CreateBgFromInfo(IGBg* source, const GRect* sourceRect, int32_t width, int32_t height) {
    ref_ptr<IGBg> image;
    // Keeps the promise of an empty reference whatever the failed call left in image.
    if (GFailed(CreateZoomBg(source, sourceRect, width, height, &image))) image.Release();
    return image;
}

void ParseZoomOption(const char* option, bool* stretchEdges, bool* stretchMiddle) {
    // Split at the first ';' (never inside a double-byte character), the middle word
    // ending at the first blank.
    const std::string_view text = option ? option : "";
    const size_t semicolon = FindSjisChar(text, ';');
    // Without a semicolon the position is npos and substr takes the whole text as the edge word.
    const std::string_view edgeWord = text.substr(0, semicolon);
    std::string_view middleWord = semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);
    // A middle word starting with a blank becomes empty and so stretches: "false; false" tiles the
    // edges but stretches the middle.
    middleWord = middleWord.substr(0, middleWord.find_first_of(" \t\r\n"));
    *stretchEdges = WordStretches(edgeWord);
    *stretchMiddle = WordStretches(middleWord);
}
