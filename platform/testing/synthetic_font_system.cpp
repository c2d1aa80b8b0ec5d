/*
 * Draws glyphs by arithmetic on the cell height alone, reading no font data. OpenFace logs the
 * request, then hands out a face whose metrics are fixed in its constructor, and RenderGlyph
 * derives each box from them. A face keeps no link to the font system that made it.
 */
#include "platform/testing/synthetic_font_system.h"

namespace platform {
namespace {

bool IsLeadByte(uint32_t byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

class SyntheticFontFace final : public FontFace {
public:
    explicit SyntheticFontFace(int32_t cellHeight) {
        metrics_.height = cellHeight;
        metrics_.ascent = cellHeight * 3 / 4;
        // Taking the remainder keeps ascent plus descent equal to the height despite rounding: 15
        // gives 11 and 4.
        metrics_.descent = cellHeight - metrics_.ascent;
        metrics_.maxCharWidth = cellHeight;
        metrics_.japanese = true;
    }

    const FontMetrics& GetMetrics() const override { return metrics_; }

    bool RenderGlyph(uint32_t code, bool withBits, GlyphBitmap& out) override {
        const bool doubleByte = code > 0xFF;
        if (code < 0x20 || code > 0xFFFF || (!doubleByte && IsLeadByte(code))) return false;
        if (doubleByte && (!IsLeadByte(code >> 8) || (code >> 8 >= 0xF0 && code >> 8 <= 0xF9))) return false;
        const int32_t h = metrics_.height;
        out.advance = doubleByte ? h : h / 2;
        out.bits.clear();
        if (code == 0x20 || code == 0x8140) {
            out = GlyphBitmap{0, 0, 0, 0, out.advance, 0, {}};
            return true;
        }
        // With a cell height of 16, a double-byte character gets a box 12 wide and 8 high at x 2,
        // with a pitch of 2 bytes; a single-byte one gets a box 4 by 8 and a pitch of 1.
        out.originX = h / 8;
        out.originY = h / 2;
        out.blackBoxWidth = out.advance - 2 * (h / 8);
        out.blackBoxHeight = h / 2;
        out.pitch = (out.blackBoxWidth + 7) / 8;
        // A caller that only measures gets the full box, with bits left empty.
        if (!withBits) return true;
        out.bits.assign(size_t(out.pitch) * out.blackBoxHeight, 0);
        for (int32_t y = 0; y < out.blackBoxHeight; ++y)
            for (int32_t x = 0; x < out.blackBoxWidth; ++x)
                out.bits[size_t(y) * out.pitch + (x >> 3)] |= uint8_t(0x80 >> (x & 7));
        return true;
    }

private:
    FontMetrics metrics_;
};

}  // namespace

std::unique_ptr<FontFace> SyntheticFontSystem::OpenFace(const FontRequest& request) {
    // Logged before the height check, so a refused request is in the list too.
    requests.push_back(request);
    if (request.cellHeight < 1) return nullptr;
    return std::make_unique<SyntheticFontFace>(request.cellHeight);
}

std::vector<FontFamily> SyntheticFontSystem::ListFamilies() {
    // Measured as the synthetic face draws them: full-width characters a cell wide, half
    // the others.
    const int32_t h = kListedCellHeight;
    return {{kFamily, false, h, h / 2, h}, {"Synthetic Mono", true, h, h / 2, h}, {"@Synthetic Gothic", false, h, h / 2, h}};
}

}  // namespace platform
