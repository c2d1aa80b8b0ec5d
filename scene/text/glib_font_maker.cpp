/*
 * Keeps a registry of fonts with their styles and serves styled glyphs from it. GetFont looks up
 * the registered set, then the cache, and on a miss has RenderGlyph draw the plain character and
 * ComposeGlyph apply the style before storing the result. RenderGlyph and ComposeGlyph also work
 * by themselves, without registry or cache. The constructor makes the cache and fills the list of
 * installed font families; the factory discards a maker whose cache could not be made.
 */
#include "scene/text/glib_font_maker.h"

#include "foundation/cdb_key.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "platform/platform.h"
#include "scene/text/glib_font_maker_cash_data.h"
#include "scene/text/glyph_composer.h"

namespace {

// "GLibFontMaker::GLibFontMaker　インターフェイスキャッシュの構築失敗"
constexpr char kCacheNotMade[] =
    "GLibFontMaker::GLibFontMaker\x81\x40\x83\x43\x83\x93\x83\x5E\x81\x5B\x83\x74\x83\x46\x83\x43\x83\x58\x83\x4C\x83"
    "\x83\x83\x62\x83\x56\x83\x85\x82\xCC\x8D\x5C\x92\x7A\x8E\xB8\x94\x73";
// "GLibFontMaker::GetFont キャッシュ登録エラー"
constexpr char kCacheRefused[] =
    "GLibFontMaker::GetFont \x83\x4C\x83\x83\x83\x62\x83\x56\x83\x85\x93\x6F\x98\x5E\x83\x47\x83\x89\x81\x5B";

// What a cached glyph costs against the budget, and the value kept beside it.
constexpr uint32_t kGlyphCost = 1;
constexpr int32_t kGlyphUserValue = 5;

}  // namespace

template <>
GLibFontMaker* GLibFactory<GLibFontMaker>::Create() {
    // A constructor has no result to return, so the factory asks the finished object whether its
    // cache was made.
    auto* maker = new GLibFontMaker;
    if (maker->HasCache()) return maker;
    delete maker;
    return nullptr;
}

GLibFontMaker::GLibFontMaker() {
    if (GFailed(CreateInstance(kClassGLibIfCash2, cache_)) || !cache_ || GFailed(cache_->Initialize(kCacheBudget))) {
        // The cache object may exist although its Initialize failed; releasing it makes HasCache
        // report false in that case too.
        cache_.Release();
        ReportError("%s", kCacheNotMade);
    }
    fontList_ = NewCDBNode();
    ListFontFamilies();
}

GLibFontMaker::~GLibFontMaker() = default;

void GLibFontMaker::ListFontFamilies() {
    if (!fontList_) return;
    IGCDBNode* list = fontList_->GetOrCreateNode("fontlist");
    if (!list) return;
    for (const platform::FontFamily& family : platform::GetPlatform().GetFontSystem().ListFamilies()) {
        // The vertical-writing variants, and names that cannot be a node's name, are left out.
        if (family.name.empty() || family.name[0] == '@' || !keyName::IsValid(family.name)) continue;
        // A family listed twice shares one node, and the later entry's values replace the earlier
        // ones.
        IGCDBNode* node = list->FindChild(family.name.c_str());
        if (!node) node = list->CreateChild(family.name.c_str());
        if (!node) continue;
        (void)node->GetLongData("isfixed")->SetValue(family.fixedPitch ? 1 : 0);  // infallible
        (void)node->GetLongData("height")->SetValue(family.height);  // infallible
        (void)node->GetLongData("width_ave")->SetValue(family.averageWidth);  // infallible
        (void)node->GetLongData("width_max")->SetValue(family.maxWidth);  // infallible
    }
}

GResult GLibFontMaker::RegisterFont(const GLibGUID* id, IGFont* font, const FontStyle* style) {
    if (!id || !style) return kGFail;
    FontEntry& entry = registry_[*id];
    // Registering a known id again overwrites its entry in place but takes a fresh number. Glyphs
    // cached under the old number are no longer found, though they stay in the cache until it
    // drops them.
    entry.id = nextId_++;
    entry.style = *style;
    entry.font = ref_ptr<IGFont>(font);
    return kGOk;
}

// An id that is null or not registered also counts as success. The set's cached glyphs are not
// removed here.
GResult GLibFontMaker::UnregisterFont(const GLibGUID* id) {
    if (id) registry_.erase(*id);
    return kGOk;
}

GResult GLibFontMaker::FindFont(const GLibGUID* id, ref_ptr<IGFont>* font, FontStyle* style) {
    if (!id) return kGFail;
    const auto it = registry_.find(*id);
    if (it == registry_.end()) return kGFail;
    if (font) *font = it->second.font;
    if (style) *style = it->second.style;
    return kGOk;
}

GResult GLibFontMaker::ClearCache() {
    // Reset empties the cache and its budget; the budget stays what it was.
    if (!cache_) return kGFail;
    const uint32_t budget = cache_->GetBudget();
    if (const GResult cleared = cache_->Clear(); GFailed(cleared)) return cleared;
    return cache_->SetBudget(budget);
}

GResult GLibFontMaker::SetCacheBudget(uint32_t budget) { return cache_ ? cache_->SetBudget(budget) : kGFail; }

uint32_t GLibFontMaker::GetCacheBudget() { return cache_ ? cache_->GetBudget() : 0; }

// Draws afresh on every call and leaves the cache alone; GetFont is the cached way in. The metrics
// describe the plain character, while the cell takes in the style's margins.
GResult GLibFontMaker::RenderGlyph(uint32_t code, IGFont* font, const FontStyle* style, ref_ptr<IGBg>* image,
                                   GRect* cell, GlyphMetrics* metrics) {
    if (!font || !style) return kGFail;
    GlyphMetrics measured;
    if (image) {
        ref_ptr<IGBg> plain;
        if (GFailed(font->RenderGlyph(code, &plain, &measured))) return kGFail;
        if (GFailed(ComposeGlyph(plain.Get(), style, image, cell))) return kGFail;
    } else {
        if (GFailed(font->RenderGlyph(code, nullptr, &measured))) return kGFail;
        // Measured without an image: the style's margins around the glyph, by the one rule
        // of GetEffectMargin.
        const GSize size{measured.advance, measured.height};
        if (cell) (void)GetEffectMargin(&size, style, cell);  // infallible
    }
    if (metrics) *metrics = measured;
    return kGOk;
}

GResult GLibFontMaker::GetFont(uint32_t code, const GLibGUID* id, ref_ptr<IGBg>* image, GRect* cell,
                               GlyphMetrics* metrics) {
    // Larger codes would run into the id bits of the cache key: code 0x10041 under id 0 would give
    // the same key as code 0x41 under id 1.
    if (!id || code > 0xFFFF) return kGFail;
    const auto it = registry_.find(*id);
    if (it == registry_.end()) return kGFail;
    const FontEntry& entry = it->second;
    // Id 3 with code 0x8140 gives the key 0x38140.
    const uint64_t key = CacheKey(code, entry.id);
    ref_ptr<IUnknown> found;
    if (cache_ && GSucceeded(cache_->Find(key, found)) && found) {
        // The cast holds because cache_ is private and the only objects added to it are the
        // GLibFontMakerCashData made below.
        static_cast<IGFontMakerCashData*>(found.Get())->Get(image, cell, metrics);
        return kGOk;
    }
    // A caller who only measures gets no image composed, and nothing is cached, since an entry
    // without an image could not serve a later call that wants one.
    if (!image) return RenderGlyph(code, entry.font.Get(), &entry.style, nullptr, cell, metrics);
    ref_ptr<IGBg> composed;
    // Cell and metrics are always collected, even when this caller passed null for them, so that
    // the cached entry can answer any later call. The outputs are written only once the glyph is
    // in the cache, so a failure leaves them untouched.
    GRect composedCell;
    GlyphMetrics measured;
    if (GFailed(RenderGlyph(code, entry.font.Get(), &entry.style, &composed, &composedCell, &measured)))
        return kGFail;
    ref_ptr<GLibFontMakerCashData> data(new GLibFontMakerCashData);
    data->Set(composed.Get(), composedCell, measured);
    // Each glyph costs 1, so the budget is a number of glyphs. A refusal fails the whole call,
    // even though the glyph has been composed.
    if (!cache_ || GFailed(cache_->Add(key, data.Get(), kGlyphCost, kGlyphUserValue))) {
        ReportError("%s", kCacheRefused);
        return kGFail;
    }
    *image = composed;
    if (cell) *cell = composedCell;
    if (metrics) *metrics = measured;
    return kGOk;
}

GResult GLibFontMaker::ComposeGlyph(IGBg* glyph, const FontStyle* style, ref_ptr<IGBg>* out, GRect* cell) {
    if (!style || !out) return kGFail;
    return ComposeStyledGlyph(glyph, *style, *out, cell) ? kGOk : kGFail;
}

GResult GLibFontMaker::GetEffectMargin(const GSize* cell, const FontStyle* style, GRect* out) {
    if (!cell || !style) return kGFail;
    const GlyphMargins m = MeasureGlyphMargins(*style);
    // The rectangle is relative to the plain cell's top left corner: with a right margin of 3
    // around a cell 24 wide, the right edge is 27.
    if (out) *out = {m.left, m.top, m.right + cell->width, m.bottom + cell->height};
    return kGOk;
}
