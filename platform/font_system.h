#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The system's fonts, as the engine's font needs them: a face chosen by name and cell
// height, its cell metrics, and each character as a 1-bit picture of its black box.
// Character codes and names are the engine's Shift-JIS text; the conversion to Unicode
// happens inside.
namespace platform {

enum class FontPitch { kDefault, kFixed, kVariable };

struct FontRequest {
    std::string face;        // Shift-JIS; empty for the default face
    int32_t cellHeight = 0;  // ascent plus descent, in pixels
    int32_t weight = 400;    // 100 … 900
    bool italic = false;
    FontPitch pitch = FontPitch::kDefault;
    bool japanese = true;  // the face must cover Japanese, else the default face stands in
};

// In pixels; ascent + descent is the requested cell height.
struct FontMetrics {
    int32_t height = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t maxCharWidth = 0;
    bool japanese = false;  // the face covers Japanese
};

// One character: its black box as rows of bits (most significant bit leftmost, pitch
// bytes apart, top row first; no rows at all for a character without ink, such as a
// space), where the box lies from the pen position on the baseline, and the advance.
struct GlyphBitmap {
    int32_t blackBoxWidth = 0;
    int32_t blackBoxHeight = 0;
    int32_t originX = 0;  // left edge of the box, right of the pen
    int32_t originY = 0;  // top edge of the box, above the baseline
    int32_t advance = 0;
    int32_t pitch = 0;
    std::vector<uint8_t> bits;

    bool IsBlank() const { return bits.empty(); }
    bool Bit(int32_t x, int32_t y) const { return (bits[size_t(y) * pitch + (x >> 3)] >> (7 - (x & 7))) & 1; }
};

class FontFace {
public:
    virtual ~FontFace() = default;
    virtual const FontMetrics& GetMetrics() const = 0;
    // The glyph of an engine character code (lead × 256 + trail, or the byte); false when
    // the face has none. Without bits only the box and the advance are filled.
    virtual bool RenderGlyph(uint32_t code, bool withBits, GlyphBitmap& out) = 0;
};

// The cell height at which a family's measures are listed: that of the default body text.
inline constexpr int32_t kListedCellHeight = 16;

struct FontFamily {
    std::string name;  // Shift-JIS
    bool fixedPitch = false;
    // The face's measures at kListedCellHeight, in pixels; 0 when the face cannot be read.
    int32_t height = 0;
    int32_t averageWidth = 0;
    int32_t maxWidth = 0;
};

class FontSystem {
public:
    virtual ~FontSystem() = default;
    // Null when no face can be had (not even the default one).
    virtual std::unique_ptr<FontFace> OpenFace(const FontRequest& request) = 0;
    // The families that cover Japanese, each measured from one of its faces.
    virtual std::vector<FontFamily> ListFamilies() = 0;
};

// The default face: its family name, which the package fonts-ipafont-gothic provides.
inline constexpr char kDefaultFontFamily[] = "IPAGothic";

// FreeType rendering with fontconfig choosing the faces.
std::unique_ptr<FontSystem> CreateFreetypeFontSystem();

}  // namespace platform
