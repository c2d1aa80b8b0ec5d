#pragma once
#include "platform/font_system.h"

namespace platform {

// Fonts for tests, with no system font: every face draws each character as a solid block,
// so that layouts can be worked out by hand. For a cell height H: ascent 3H/4, the widest
// character H; a single-byte character advances H/2, a double-byte one H. The block spans
// the advance less H/8 on each side, from H/2 above the baseline down to it. Spaces (0x20,
// 0x8140) have no ink; control bytes, lone lead bytes and the user-defined area
// (lead bytes 0xF0 … 0xF9) have no glyph.
class SyntheticFontSystem final : public FontSystem {
public:
    static constexpr char kFamily[] = "Synthetic Gothic";

    std::unique_ptr<FontFace> OpenFace(const FontRequest& request) override;
    std::vector<FontFamily> ListFamilies() override;

    // The faces opened so far, most recent last.
    std::vector<FontRequest> requests;
};

}  // namespace platform
