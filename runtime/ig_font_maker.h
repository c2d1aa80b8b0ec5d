#pragma once
#include <cstdint>

#include "foundation/cdb_node.h"
#include "foundation/glib_guid.h"
#include "foundation/ref_ptr.h"
#include "imaging/geometry.h"
#include "imaging/ig_bg.h"
#include "runtime/font_style.h"
#include "runtime/ig_font.h"

// The engine's font service. It keeps font sets (a font with a style, registered under a
// GUID), composes the styled image of a character and keeps it in a glyph cache, and
// lists the system's font families. The cell handed out is the character cell inside the
// composed image: (left margin, top margin, left margin + width, top margin + height).
// Outputs may be null; statuses are 0 or kGFail.
class IGFontMaker : public IUnknown {
public:
    // Registers (again) under the GUID: the set gets a new id, so glyphs cached for an
    // earlier registration are never found again.
    [[nodiscard]] virtual GResult RegisterFont(const GLibGUID* id, IGFont* font, const FontStyle* style) = 0;
    [[nodiscard]] virtual GResult UnregisterFont(const GLibGUID* id) = 0;
    [[nodiscard]] virtual GResult FindFont(const GLibGUID* id, ref_ptr<IGFont>* font, FontStyle* style) = 0;
    [[nodiscard]] virtual GResult ClearCache() = 0;
    [[nodiscard]] virtual GResult SetCacheBudget(uint32_t budget) = 0;
    virtual uint32_t GetCacheBudget() = 0;
    // Renders and composes one character, uncached. Without an image asked for, only the
    // cell and metrics are worked out.
    [[nodiscard]] virtual GResult RenderGlyph(uint32_t code, IGFont* font, const FontStyle* style, ref_ptr<IGBg>* image,
                                GRect* cell, GlyphMetrics* metrics) = 0;
    // The same through the registry and the glyph cache: each character of a font set is
    // composed once.
    [[nodiscard]] virtual GResult GetFont(uint32_t code, const GLibGUID* id, ref_ptr<IGBg>* image, GRect* cell,
                            GlyphMetrics* metrics) = 0;
    // The styled image of a plain glyph image (white, coverage as alpha).
    [[nodiscard]] virtual GResult ComposeGlyph(IGBg* glyph, const FontStyle* style, ref_ptr<IGBg>* out, GRect* cell) = 0;
    // The node whose child "fontlist" has a child per font family of the system.
    virtual IGCDBNode* GetFontList() = 0;
    // The cell inside the styled image of a cell of that size (blur excluded).
    [[nodiscard]] virtual GResult GetEffectMargin(const GSize* cell, const FontStyle* style, GRect* out) = 0;
};
