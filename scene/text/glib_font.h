#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lzss.h"
#include "platform/font_system.h"
#include "runtime/ig_font.h"
#include "scene/text/font_file.h"

// The engine's font (see IGFont). The system font comes from the platform's font system;
// one supersampled glyph is kept as scratch between renders.
class GLibFont : public GLibUnknown<IGFont> {
public:
    GLibFont();
    ~GLibFont() override;
    GLibFont(const GLibFont&) = delete;
    GLibFont& operator=(const GLibFont&) = delete;

    [[nodiscard]] GResult Create(int32_t size, const char* face, int32_t scale) override;
    [[nodiscard]] GResult CreateFromLogFont(int32_t size, const FontDescription* description, int32_t scale) override;
    [[nodiscard]] GResult LoadFontFile(IGStream* stream) override;
    [[nodiscard]] GResult LoadFontFile(const char* path) override;
    void Close() override;
    const GSize* GetMetrics() override { return &metrics_; }
    bool HasGlyph(uint32_t code) override;
    bool IsGdiFont() override { return !fileLoaded_; }
    const char* GetFaceName() override { return description_.faceName; }
    [[nodiscard]] GResult SetGlyphImage(uint32_t code, IGBg* image, const GlyphMetrics* metrics) override;
    [[nodiscard]] GResult WriteFontFile(const char* path, int32_t flag) override;
    [[nodiscard]] GResult RenderGlyph(uint32_t code, ref_ptr<IGBg>* image, GlyphMetrics* metrics) override;
    [[nodiscard]] GResult RenderCoverage(uint32_t code, ref_ptr<IGBuffer>* coverage, GlyphMetrics* metrics) override;

    // Writes a font file of the given characters (those that render; codes ascending).
    // 1 when written; kGFail with the reason when nothing rendered or the file cannot be
    // written.
    [[nodiscard]] GResult WriteFontFile(const char* path, const std::vector<uint16_t>& codes, std::string* error);
    // The characters WriteFontFile covers with flag 0: every printable single byte and
    // every well-formed Shift-JIS double-byte code.
    static std::vector<uint16_t> AllCharacterCodes();

private:
    struct GlyphPicture {
        GlyphMetrics metrics;
        ref_ptr<IGBg> image;
    };

    // The one rendering routine behind RenderGlyph and RenderCoverage.
    [[nodiscard]] GResult Render(uint32_t code, ref_ptr<IGBuffer>* coverage, ref_ptr<IGBg>* image, GlyphMetrics* metrics);
    // The metrics of a character from the first source that has it and, with pixels asked
    // for, its coverage in coverage_ (and a glyph picture's own image in picture).
    bool Produce(uint32_t code, bool pixels, GlyphMetrics& metrics, ref_ptr<IGBg>* picture);
    bool ProduceFromFile(uint32_t code, bool pixels, GlyphMetrics& metrics);
    bool ProduceFromFace(uint32_t code, bool pixels, GlyphMetrics& metrics);
    // The long dash without a picture of its own: the face's horizontal bar drawn across
    // two cells as one line.
    bool ProduceLongDash(bool pixels, GlyphMetrics& metrics);

    bool fileLoaded_ = false;
    GSize metrics_;  // (cell width, size)
    std::map<uint16_t, GlyphPicture> pictures_;
    FontDescription description_;
    std::unique_ptr<platform::FontFace> face_;
    int32_t ascent_ = 0;  // of the system font, supersampled pixels
    FontFileContents file_;
    std::vector<int32_t> fileIndex_;  // per code: its glyph in file_, or -1
    int32_t scale_ = 4;
    // Scratch of one render.
    platform::GlyphBitmap bitmap_;
    std::vector<uint8_t> coverage_;
    std::unique_ptr<GLibLZSS> codec_;
};
