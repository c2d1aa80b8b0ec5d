#pragma once
#include <cstdint>

#include "foundation/buffer.h"
#include "foundation/ref_ptr.h"
#include "foundation/stream.h"
#include "imaging/geometry.h"
#include "imaging/ig_bg.h"
#include "platform/font_system.h"

// The font service's interfaces live here, below the text subsystem that implements them,
// because the application creates the default fonts at start-up.

// The face the engine uses when none is named (a fixed-pitch Japanese face).
inline constexpr const char* kDefaultFontFace = platform::kDefaultFontFamily;

// One character's measures, in final (not supersampled) pixels.
struct GlyphMetrics {
    int16_t advance = 0;        // the cell width, also the width of the glyph's image
    int16_t height = 0;         // the cell height, the font size
    int16_t ascent = 0;         // from the top of the cell to the baseline
    int16_t originX = 0;        // where the black box starts in the cell
    int16_t blackBoxWidth = 0;
    bool operator==(const GlyphMetrics&) const = default;
};

// How a system font is asked for. The height is set from the size and scale.
struct FontDescription {
    static constexpr uint8_t kShiftJisCharSet = 128;
    static constexpr uint8_t kFixedPitch = 0x01;
    static constexpr uint8_t kVariablePitch = 0x02;
    static constexpr size_t kFaceNameSize = 32;  // with the terminating zero

    int32_t height = 1;
    int32_t weight = 400;
    bool italic = false;
    uint8_t charSet = kShiftJisCharSet;
    uint8_t pitchAndFamily = 0x31;  // fixed pitch, modern family
    char faceName[kFaceNameSize] = {};
};

// A font: renders one character at a time as 8-bit coverage or as a white 32-bit image
// with the coverage as alpha, with its metrics. Its sources, tried in this order: a
// picture set for the character, a pre-rendered "GFNT" font file, a system font rendered
// at an integer supersampling factor and averaged down. Character codes are the engine's
// (lead byte × 256 + trail byte, or the byte). Statuses are 0 or kGFail unless stated.
class IGFont : public IUnknown {
public:
    // Closes, then creates a system font of size pixels from the face (the default face
    // when null; at most 31 bytes are kept).
    [[nodiscard]] virtual GResult Create(int32_t size, const char* face, int32_t scale) = 0;
    // Closes, then creates a system font of size pixels (1 … kMaxFontSize) from the
    // description (the defaults when null), drawn scale times larger (1 … 16) and averaged.
    [[nodiscard]] virtual GResult CreateFromLogFont(int32_t size, const FontDescription* description, int32_t scale) = 0;
    // Closes, then reads a font file; a damaged or foreign file leaves the font closed.
    [[nodiscard]] virtual GResult LoadFontFile(IGStream* stream) = 0;
    [[nodiscard]] virtual GResult LoadFontFile(const char* path) = 0;
    // Releases everything and returns to the defaults.
    virtual void Close() = 0;
    // (cell width, size) of the system font; both 0 for a font file.
    virtual const GSize* GetMetrics() = 0;
    virtual bool HasGlyph(uint32_t code) = 0;
    // No font file is in use.
    virtual bool IsGdiFont() = 0;
    virtual const char* GetFaceName() = 0;
    // Draws the code with the picture (metrics from the picture's size when null); a null
    // picture removes it.
    [[nodiscard]] virtual GResult SetGlyphImage(uint32_t code, IGBg* image, const GlyphMetrics* metrics) = 0;
    // Writes a font file of every character the font renders (flag 0); 1 when written.
    [[nodiscard]] virtual GResult WriteFontFile(const char* path, int32_t flag) = 0;
    // Either output may be null.
    [[nodiscard]] virtual GResult RenderGlyph(uint32_t code, ref_ptr<IGBg>* image, GlyphMetrics* metrics) = 0;
    [[nodiscard]] virtual GResult RenderCoverage(uint32_t code, ref_ptr<IGBuffer>* coverage, GlyphMetrics* metrics) = 0;
};

inline constexpr int32_t kMaxFontSize = 1024;
inline constexpr int32_t kMaxFontScale = 16;

// A new font made through the interface manager by its class GUID; empty when the class
// is not registered.
ref_ptr<IGFont> NewFont();
