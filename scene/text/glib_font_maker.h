#pragma once
#include <cstdint>
#include <unordered_map>

#include "foundation/glib_factory.h"
#include "foundation/glib_guid.h"
#include "foundation/ig_if_cash.h"
#include "runtime/ig_font_maker.h"

// The font service (see IGFontMaker). Composed glyphs are cached under their font set's id
// and character code; every registration takes a new id, so a set registered again never
// meets glyphs composed for its old style.
class GLibFontMaker : public GLibUnknown<IGFontMaker> {
public:
    static constexpr uint32_t kCacheBudget = 1000;

    GLibFontMaker();
    ~GLibFontMaker() override;
    GLibFontMaker(const GLibFontMaker&) = delete;
    GLibFontMaker& operator=(const GLibFontMaker&) = delete;

    [[nodiscard]] GResult RegisterFont(const GLibGUID* id, IGFont* font, const FontStyle* style) override;
    [[nodiscard]] GResult UnregisterFont(const GLibGUID* id) override;
    [[nodiscard]] GResult FindFont(const GLibGUID* id, ref_ptr<IGFont>* font, FontStyle* style) override;
    [[nodiscard]] GResult ClearCache() override;
    [[nodiscard]] GResult SetCacheBudget(uint32_t budget) override;
    uint32_t GetCacheBudget() override;
    [[nodiscard]] GResult RenderGlyph(uint32_t code, IGFont* font, const FontStyle* style, ref_ptr<IGBg>* image, GRect* cell,
                        GlyphMetrics* metrics) override;
    [[nodiscard]] GResult GetFont(uint32_t code, const GLibGUID* id, ref_ptr<IGBg>* image, GRect* cell,
                    GlyphMetrics* metrics) override;
    [[nodiscard]] GResult ComposeGlyph(IGBg* glyph, const FontStyle* style, ref_ptr<IGBg>* out, GRect* cell) override;
    IGCDBNode* GetFontList() override { return fontList_.Get(); }
    [[nodiscard]] GResult GetEffectMargin(const GSize* cell, const FontStyle* style, GRect* out) override;

    // Without its glyph cache the maker cannot work: its factory then makes none.
    bool HasCache() const { return cache_.IsValid(); }

private:
    struct FontEntry {
        uint64_t id = 0;
        FontStyle style;
        ref_ptr<IGFont> font;
    };

    // The font set's id above the 16 bits of the character code: 48 bits of ids, so the
    // two never overlap.
    static uint64_t CacheKey(uint32_t code, uint64_t id) { return id << 16 | code; }
    void ListFontFamilies();

    ref_ptr<IGIfCash2> cache_;
    uint64_t nextId_ = 0;
    std::unordered_map<GLibGUID, FontEntry, GLibGUIDHash> registry_;
    ref_ptr<IGCDBNode> fontList_;
};

// The factory makes a font maker only when its glyph cache could be made, so that a
// missing cache stops the start-up instead of failing every glyph later.
template <>
GLibFontMaker* GLibFactory<GLibFontMaker>::Create();
