/*
 * Keeps a text as one record per character, measures each when it is appended, reveals them by a
 * clock and then paints the finished text as a single sprite. Appending fills glyphs_ and sets
 * layoutNeeded_; Process lays out, fades in the characters that are due and puts their sprites in
 * the tree. Once all are shown the sprites are withdrawn, ComposeWorld places their images and
 * gathers block areas, and Draw paints from those. These stages share glyphs_, so an append or
 * Clear leaves the still state before changing it. RenderToBg needs neither clock nor tree.
 */
#include "scene/text/glib_text_sprite.h"

#include <algorithm>
#include <cstdarg>
#include <string>
#include <utility>

#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/sjis.h"
#include "imaging/create_bg.h"
#include "runtime/ig_draw_target.h"
#include "runtime/ig_multi_rects.h"
#include "scene/text/line_break_classes.h"

namespace {

// "IGFontMakerの取得に失敗しました。"
constexpr char kNoFontMaker[] =
    "IGFontMaker\x82\xCC\x8E\xE6\x93\xBE\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81"
    "B";
// "GLibTextSprite::RealizeBg 定義されていないフォントセットです(1)", and "(2)" for ruby.
constexpr char kUndefinedFontSet[] =
    "GLibTextSprite::RealizeBg \x92\xE8\x8B`\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x83t\x83H\x83\x93"
    "\x83g\x83Z\x83"
    "b\x83g\x82\xC5\x82\xB7(%d)";

// The character that stands in for one the font cannot draw: the full-width space.
constexpr uint32_t kStandIn = 0x8140;

// The low four bits of a style's mode: the body drawn in a colour pair from top to bottom.
constexpr uint32_t kBodyModeBits = 0xF;
constexpr uint32_t kBodyGradientMode = FontStyle::kBody | FontStyle::kBodyGradient;

bool IsControl(uint32_t code) { return code < 0x20 || code == 0x7F; }

// The ruby base bits of each position of a run of n characters.
uint32_t BaseRunFlags(size_t index, size_t n) {
    // A base of one character carries both end marks and no break ban. For three characters the
    // first bans a break after it, the middle one on both sides and the last before it, so no
    // place inside the base is left open for a break.
    if (n == 1) return kGlyphBaseFirst | kGlyphBase | kGlyphBaseLast;
    if (index == 0) return kGlyphBaseFirst | kGlyphBase | kGlyphNoBreakAfter;
    if (index + 1 == n) return kGlyphBaseLast | kGlyphBase | kGlyphNoBreakBefore;
    return kGlyphBase | kGlyphNoBreakBefore | kGlyphNoBreakAfter;
}

// A character not yet due, as the layout times them: every character after it is due no
// sooner, but for the ruby and the rest of a ruby base, whose times come from the base's first
// character.
bool StartsLater(const TextGlyph& glyph, uint32_t elapsed) {
    // With elapsed 100, an ordinary character starting at 150 is later and ends the scan. A ruby
    // character, or a base character other than the first, never does, since its own time says
    // nothing about the characters after it.
    if (!glyph.laidOut || glyph.shown || elapsed >= glyph.startTime || glyph.Has(kGlyphRuby)) return false;
    return !glyph.Has(kGlyphBase) || glyph.Has(kGlyphBaseFirst);
}

}  // namespace

// Clear also creates the first shared_ attribute, so a character appended before any setter is
// called already has one to point to.
GLibTextSprite::GLibTextSprite() {
    IGInterfaceMng* mng = GetInterfaceMng();
    if (!mng || GFailed(mng->GetInstance(kInstanceFontMakerForText, fontMaker_.PrepareOutPtr())) || !fontMaker_)
        FatalError("GLibTextSprite", "%s", kNoFontMaker);
    (void)Clear();  // infallible
    (void)Enable(false);  // infallible
    // Drawn only while still; otherwise its character sprites draw.
    SetFlags(kJobSprite | kJobDrawable);
}

GLibTextSprite::~GLibTextSprite() {
    for (TextGlyph& glyph : glyphs_) {
        // The container holds raw pointers to this sprite and to its record in glyphs_. Both go
        // away here, while another reference may keep the container alive, so the pointers are cut
        // first.
        if (glyph.sprite) glyph.sprite->Disown();
    }
}

void GLibTextSprite::SetMargin(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    margins_ = {left, top, right, bottom};
}

// Besides the colour, the override flags make RealizeBg compose each glyph itself and make
// AppendGlyph ignore the fixed pitch. They last until the attribute is replaced, as Clear does
// with the default one.
void GLibTextSprite::SetTextColor(RgbaColour colour) {
    current_.overrideFlags |= GLibTextAttrib::kOverrideBody | GLibTextAttrib::kOverrideRuby;
    current_.bodyColours = current_.rubyColours = {colour, colour};
}

void GLibTextSprite::SetAutoSize(bool width, bool height) {
    autoWidth_ = width;
    autoHeight_ = height;
}

std::vector<uint32_t> GLibTextSprite::Characters(std::string_view text) {
    std::vector<uint32_t> codes;
    for (size_t pos = 0; pos < text.size(); pos = NextSjisChar(text, pos)) {
        const uint32_t code = SjisCharCode(text, pos);
        // "A\r\nB" gives three codes: 'A', the line feed and 'B'.
        if (code == '\n' || !IsControl(code)) codes.push_back(code);
    }
    return codes;
}

GResult GLibTextSprite::AddTextF(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatToStringV(format, args);
    va_end(args);
    // Tags are read after formatting, so a tag that arrives through an argument takes effect too.
    return AddText(text.c_str());
}

void GLibTextSprite::ShareCurrentAttrib() {
    // last_ is the attribute of the latest append, and the append methods update it when they
    // finish. A change gets a new object instead of an edit to the old one, because earlier
    // characters still point to that and must keep their look.
    if (GLibTextAttrib::Equals(current_, last_)) return;
    shared_ = ref_ptr<GLibTextAttrib>(new GLibTextAttrib(current_));
}

void GLibTextSprite::AppendGlyph(uint32_t flags, uint32_t code, bool fixedPitch) {
    // The container made below keeps the address of this record. A deque leaves references to its
    // elements valid when it grows at the end; a vector would not.
    TextGlyph& glyph = glyphs_.emplace_back();
    glyph.flags = flags;
    glyph.code = glyph.writtenCode = code;
    glyph.attribute = shared_;
    if (GFailed(RealizeBg(glyph, nullptr, nullptr, &glyph.metrics))) {
        glyph.code = kStandIn;
        if (GFailed(RealizeBg(glyph, nullptr, nullptr, &glyph.metrics))) glyph.metrics = {};
    }
    // The sprite joins the tree when the reveal reaches the character.
    const int32_t order = int32_t(glyphs_.size() - 1);
    // The order is the index in glyphs_, line breaks counted, so no two characters of the text
    // share a key.
    glyph.sprite = ref_ptr<GLibTextSpriteContainer>(new GLibTextSpriteContainer(this, &glyph, order));

    // A colour override leaves the text proportional.
    const int32_t pitch = current_.font.fixedPitch;
    const uint32_t overrides = GLibTextAttrib::kOverrideBody | GLibTextAttrib::kOverrideRuby;
    if (!fixedPitch || pitch == 0 || (current_.overrideFlags & overrides)) return;
    // A fixed-pitch cell, half as wide for single bytes; a wider glyph is centred on it.
    const int32_t advance = glyph.code < 0x100 ? pitch / 2 : pitch;
    // With pitch 24, a single-byte glyph whose advance is 16 gets a cell of 12: the shift is (16 -
    // 12) / 2 = 2, originX grows by 2 and the advance becomes 12. A glyph narrower than its cell
    // gives a negative shift. The shift is kept in the record as well as applied.
    glyph.centringShift = (glyph.metrics.advance - advance) / 2;
    glyph.metrics.originX = int16_t(glyph.metrics.originX + glyph.centringShift);
    glyph.metrics.advance = int16_t(advance);
}

GResult GLibTextSprite::AddPlainText(const char* text, const char* ruby) {
    if (!text) return kGOk;
    if (still_) LeaveStill();
    ShareCurrentAttrib();
    const std::vector<uint32_t> codes = Characters(text);
    const bool withRuby = ruby && *ruby;
    bool anyBase = false;
    for (size_t i = 0; i < codes.size();) {
        if (codes[i] == '\n') {
            (void)AddLineBreak();  // infallible
            ++i;
            continue;
        }
        // Each stretch between line feeds is a run of its own, so a base written over two lines
        // gets first and last marks on both.
        size_t end = i;
        while (end < codes.size() && codes[end] != '\n') ++end;
        for (size_t k = i; k < end; ++k) {
            // Under ruby, the position in the base decides where a break is allowed; the
            // character's own line-break class is not consulted.
            const uint32_t flags = withRuby ? BaseRunFlags(k - i, end - i) : LineBreakClassOf(codes[k]);
            AppendGlyph(flags, codes[k], true);
        }
        anyBase = anyBase || end > i;
        i = end;
    }
    // The ruby records follow the complete base. A text of line feeds alone has no base, so its
    // ruby is dropped.
    if (withRuby && anyBase) {
        const std::vector<uint32_t> rubyCodes = Characters(ruby);
        size_t count = 0;
        // The count is taken beforehand, without line feeds, so that the last ruby character can
        // be marked as it is appended. A single one gets both the first and the last mark.
        for (uint32_t code : rubyCodes) count += code != '\n';
        size_t index = 0;
        for (uint32_t code : rubyCodes) {
            if (code == '\n') continue;
            uint32_t flags = kGlyphRuby;
            if (index == 0) flags |= kGlyphRubyFirst;
            if (++index == count) flags |= kGlyphRubyLast;
            AppendGlyph(flags, code, false);
        }
    }
    layoutNeeded_ = true;
    last_ = current_;
    return kGOk;
}

GResult GLibTextSprite::AddLineBreak() {
    if (still_) LeaveStill();
    ShareCurrentAttrib();
    // A line break gets no sprite, and that is how the reveal, the still text and RenderToBg know
    // to pass it by.
    TextGlyph& glyph = glyphs_.emplace_back();
    glyph.flags = kGlyphLineBreak;
    glyph.code = glyph.writtenCode = '\n';
    glyph.attribute = shared_;
    layoutNeeded_ = true;
    last_ = current_;
    return kGOk;
}

void GLibTextSprite::DropGlyphSprites() {
    for (TextGlyph& glyph : glyphs_) {
        if (!glyph.sprite) continue;
        // The image sprite is a child of the text sprite, not of the container, so detaching the
        // container alone would leave it in the tree. Unrealize removes it and releases the image.
        glyph.sprite->Unrealize();
        glyph.sprite->Disown();
        (void)glyph.sprite->Detach();  // infallible
    }
}

GResult GLibTextSprite::Clear() {
    // This has to come before the sprites are dropped: LeaveStill reads the areas to redraw from
    // the image sprites, which DropGlyphSprites releases.
    if (still_) LeaveStill();
    DropGlyphSprites();
    lines_.clear();
    glyphs_.clear();
    revealFrom_ = enteredEnd_ = seen_ = 0;
    revealStart_.reset();
    current_ = default_;
    last_ = current_;
    // The new object matches current_ and last_, so an append with an unchanged attribute uses it
    // directly.
    shared_ = ref_ptr<GLibTextAttrib>(new GLibTextAttrib(default_));
    shownCount_ = glyphCount_ = textWidth_ = textHeight_ = 0;
    overflow_ = false;
    caret_ = {margins_.left, margins_.top};
    return kGOk;
}

bool GLibTextSprite::IsAllShown() const {
    for (const TextGlyph& glyph : glyphs_) {
        if (glyph.IsBody() && !glyph.shown) return false;
    }
    return true;
}

void GLibTextSprite::ShowAll() {
    // The scan restarts at the first character, so the next Process makes every placed sprite
    // visible and enters those not yet in the tree. Characters marked shown do not stop that scan,
    // whatever their start time.
    revealFrom_ = 0;
    for (TextGlyph& glyph : glyphs_) {
        glyph.shown = true;
        if (glyph.sprite) glyph.sprite->SetRevealAlpha(255);
    }
}

GResult GLibTextSprite::RealizeBg(const TextGlyph& glyph, ref_ptr<IGBg>* image, GRect* cell, GlyphMetrics* metrics) {
    const GLibTextAttrib& attribute = *glyph.attribute;
    const bool ruby = glyph.Has(kGlyphRuby);
    const GLibGUID& fontSet = ruby ? attribute.font.rubyFontSet : attribute.font.bodyFontSet;
    const uint32_t overrideBit = ruby ? GLibTextAttrib::kOverrideRuby : GLibTextAttrib::kOverrideBody;
    GResult result;
    if (!(attribute.overrideFlags & overrideBit)) {
        result = fontMaker_->GetFont(glyph.code, &fontSet, image, cell, metrics);
    } else {
        // A colour of its own: the font set's style in that colour, composed uncached.
        ref_ptr<IGFont> font;
        FontStyle style;
        if (GFailed(fontMaker_->FindFont(&fontSet, &font, &style)))
            FatalError("GLibTextSprite", kUndefinedFontSet, ruby ? 2 : 1);
        // The colours and mode are changed in the local style only. The mode bits above the low
        // four are kept, so just the way the body is filled is replaced.
        style.body = ruby ? attribute.rubyColours : attribute.bodyColours;
        style.mode = (style.mode & ~kBodyModeBits) | kBodyGradientMode;
        result = fontMaker_->RenderGlyph(glyph.code, font.Get(), &style, image, cell, metrics);
    }
    // A caller that asked for an image gets an empty one with alpha in place of the glyph. One
    // that asked only for metrics gets the font maker's result as it is.
    if (GFailed(result) && image) {
        *image = NewBg();
        if (*image) (void)(*image)->SetAlpha(1);  // infallible
        return kGFail;
    }
    return result;
}

void GLibTextSprite::OnAttach() { layoutNeeded_ = true; }

void GLibTextSprite::SetSize(int32_t width, int32_t height) {
    // The comparison must precede the base call, which stores the new size. Setting the same size
    // again costs no layout.
    if (GetSize() != GSize{width, height}) layoutNeeded_ = true;
    GLibUISprite::SetSize(width, height);
}

uint32_t GLibTextSprite::Now() {
    if (!stopwatch_) stopwatch_ = std::make_unique<GLibTimeCounter>();
    return uint32_t(stopwatch_->GetTime());
}

void GLibTextSprite::Process() {
    if (still_) {
        // A still text with nothing to lay out ends its frame here, without reading the clock or
        // visiting a character.
        if (!layoutNeeded_) return;
        LeaveStill();
    }
    if (layoutNeeded_) {
        (void)Layout();  // best-effort
        // Cleared even when the layout fails, so a failure is not repeated each frame but waits
        // for the next change.
        layoutNeeded_ = false;
    }
    const uint32_t now = Now();
    if (!revealStart_) revealStart_ = now;
    // Unsigned subtraction stays right if the 32-bit time wraps: a start of 0xFFFFFFF0 and a now
    // of 0x10 give 32.
    const uint32_t elapsed = now - *revealStart_;
    // A character appended since the last frame joins from the next one: the first frame
    // of a sprite only makes its image.
    const size_t seen = std::exchange(seen_, glyphs_.size());
    std::vector<size_t> due;
    bool allShown = true;
    // The characters before revealFrom_ are shown and in the tree, those from the first one
    // still to come on (and never entered) are neither: only the characters appearing now
    // are visited.
    for (size_t i = revealFrom_; i < glyphs_.size(); ++i) {
        TextGlyph& glyph = glyphs_[i];
        // Characters below enteredEnd_ are visited even when they are not due, because a new
        // layout can move the start time of one already in the tree, which must then be hidden
        // again.
        if (i >= enteredEnd_ && StartsLater(glyph, elapsed)) {
            allShown = false;
            break;
        }
        if (!glyph.laidOut || !glyph.sprite) {
            // revealFrom_ moves only while everything before it is finished; a skipped record
            // behind an unfinished one leaves it where it is.
            if (i == revealFrom_) ++revealFrom_;
            continue;
        }
        GLibTextSpriteContainer& sprite = *glyph.sprite;
        if (!glyph.shown) {
            // A negative fade time counts as zero. The fading branch cannot then be taken, so its
            // division never has a zero divisor.
            const uint32_t fade = uint32_t(std::max(glyph.fadeTime, 0));
            if (elapsed < glyph.startTime) {
                sprite.SetVisible(false);
            } else if (elapsed - glyph.startTime < fade) {
                sprite.SetVisible(true);
                // With start 100, fade 200 and elapsed 150, alpha is 50 * 255 / 200 = 63. The
                // 64-bit product cannot overflow, and the result stays below 255 until the fade is
                // over.
                sprite.SetRevealAlpha(uint8_t(uint64_t(elapsed - glyph.startTime) * 255 / fade));
            } else {
                glyph.shown = true;
            }
        }
        if (glyph.shown) {
            sprite.SetRevealAlpha(255);
            sprite.SetVisible(true);
        }
        // Three characters appended before the first frame meet seen = 0 and none joins; on the
        // next frame seen is 3 and those visible by then do.
        if (sprite.IsVisible() && !sprite.HasParent() && i < seen) due.push_back(i);
        // Joining happens after the loop, so a character that enters this frame still has no
        // parent here and is passed on the next one.
        if (i == revealFrom_ && glyph.shown && sprite.HasParent()) ++revealFrom_;
        allShown = allShown && glyph.shown;
    }
    // Everything is in: the next text appended starts a clock of its own.
    if (allShown) revealStart_.reset();
    // Going still returns before the due sprites enter, so a last character finishing now is drawn
    // from the still text without joining the tree.
    if (allShown && seen == glyphs_.size() && CanBeStill()) {
        EnterStill();
        return;
    }
    for (size_t i : due) glyphs_[i].sprite->Enter();
    // Indices were collected in ascending order, so the last one is the highest.
    if (!due.empty()) enteredEnd_ = std::max(enteredEnd_, due.back() + 1);
}

namespace {

// Characters a still text draws as one block when drawing an area.
constexpr size_t kStillBlock = 32;

// As the root job dirties a drawable sprite's area.
void DirtyArea(const GLibDrawState* world) {
    if (world && world->visible && world->target) world->target->GetDirtyRects()->AddDrawState(world);
}

}  // namespace

bool GLibTextSprite::CanBeStill() {
    // Without a root nothing would call the text sprite to draw, so a detached text keeps its
    // character sprites.
    if (layoutNeeded_ || !GetRoot()) return false;
    for (const TextGlyph& glyph : glyphs_)
        if (glyph.sprite && !glyph.laidOut) return false;
    return true;
}

void GLibTextSprite::EnterStill() {
    // Withdraw makes any image sprite not made yet and brings its position, alpha and visibility
    // up to date, since the containers are no longer processed once out of the tree.
    for (TextGlyph& glyph : glyphs_)
        if (glyph.sprite) glyph.sprite->Withdraw();
    still_ = true;
    // Forces the next ComposeWorld to place the images even if the text sprite itself has not
    // moved.
    stillComposed_ = false;
}

void GLibTextSprite::LeaveStill() {
    still_ = false;
    // The reveal puts the character sprites back in the tree at the next frame.
    revealFrom_ = 0;
    // The image sprites still hold the world state they were last drawn with, so their areas can
    // be marked before anything moves.
    for (TextGlyph& glyph : glyphs_) {
        if (!glyph.sprite) continue;
        if (GLibSpriteBg* image = glyph.sprite->GetImageSprite()) DirtyArea(image->GetWorld());
    }
}

bool GLibTextSprite::ComposeWorld(const GLibDrawState* parent, IGDrawTarget* target) {
    const bool changed = GLibUISprite::ComposeWorld(parent, target);
    // Not still, the character sprites compose themselves; the text sprite's own area is
    // never painted as such.
    if (!still_ || (!changed && stillComposed_)) return false;
    // Rounded up: 70 characters give (70 + 31) / 32 = 3 blocks, the last holding 6. Resetting them
    // all drops areas from an earlier position.
    stillBlocks_.assign((glyphs_.size() + kStillBlock - 1) / kStillBlock, GRect{});
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        GLibSpriteBg* image = glyphs_[i].sprite ? glyphs_[i].sprite->GetImageSprite() : nullptr;
        if (!image) continue;
        // The image sprites are out of the tree, so they are composed here by hand under this
        // sprite's world. When one changes, both its new and its previous area need redrawing.
        if (image->ComposeWorld(GetWorld(), target)) {
            DirtyArea(image->GetWorld());
            DirtyArea(image->GetPrevWorld());
        }
        GRect area;
        if (!image->GetWorld()->GetScreenArea(&area)) continue;
        GRect& block = stillBlocks_[i / kStillBlock];
        // The first area replaces the empty rectangle; later ones widen the block to cover them.
        block = block.IsEmpty() ? area : MergeRect(block, area);
    }
    stillComposed_ = true;
    return false;
}

void GLibTextSprite::Draw(IGBg* image, const GLibDrawState&, const GRect& rect) {
    if (!still_) return;
    // A long text mostly lies outside the area being drawn: whole blocks of it are passed by.
    for (size_t block = 0; block < stillBlocks_.size(); ++block) {
        if (IntersectRect(stillBlocks_[block], rect).IsEmpty()) continue;
        // For 70 characters the third block runs from 64 to min(70, 96) = 70.
        const size_t end = std::min(glyphs_.size(), (block + 1) * kStillBlock);
        // Drawing follows text order, which matches the rising keys of the character sprites, so
        // overlapping images stack the same way in both states.
        for (size_t i = block * kStillBlock; i < end; ++i) {
            GLibSpriteBg* sprite = glyphs_[i].sprite ? glyphs_[i].sprite->GetImageSprite() : nullptr;
            if (!sprite || !sprite->GetWorld()->visible) continue;
            sprite->BeginDraw();
            sprite->Draw(image, *sprite->GetWorld(), rect);
            sprite->EndDraw();
        }
    }
}

GResult GLibTextSprite::RenderToBg(ref_ptr<IGBg>* out) {
    if (!out) return kGFail;
    ref_ptr<IGBg> image = NewBg();
    if (!image) return kGFail;
    (void)Layout();  // best-effort
    // Read only after the layout, which may change the size when auto size is on.
    const GSize size = GetSize();
    const GResult created = image->Create(size.width, size.height, 1, 0);
    if (GFailed(created)) return created;
    for (TextGlyph& glyph : glyphs_) {
        if (!glyph.sprite || !glyph.laidOut) continue;
        // An image already made for the screen is reused. Otherwise one is rendered for this call
        // only and not stored in the container, so a picture made from unrevealed text leaves no
        // images behind.
        ref_ptr<IGBg> drawn(glyph.sprite->GetImage());
        if (!drawn) (void)RealizeBg(glyph, &drawn, nullptr, nullptr);  // best-effort
        const GRect& rect = glyph.sprite->GetRect();
        (void)image->Blt(drawn.Get(), rect.left, rect.top, 255, nullptr, nullptr, nullptr,
                         kBgBltNormal);  // best-effort
    }
    *out = image;
    return kGOk;
}

namespace {

ref_ptr<IGBg> RenderNewText(const char* text, bool withTags, const TextMargins& margins, const GLibGUID& bodyFontSet,
                            const GLibGUID& rubyFontSet) {
    // This sprite is never attached to a tree and is released on return. The font set has to be in
    // place before the text is added, because characters take their attribute and metrics as they
    // are appended.
    ref_ptr<GLibTextSprite> sprite(new GLibTextSprite);
    TextFontSet fontSet;
    fontSet.Set(bodyFontSet, rubyFontSet, 0, TextFontSet::kDefaultLineSpacing);
    sprite->SetFontSet(fontSet);
    sprite->SetMargin(margins.left, margins.top, margins.right, margins.bottom);
    sprite->SetAutoSize(true, true);
    // A failed AddText does not stop the picture: whatever was appended before the faulty tag is
    // still drawn.
    if (withTags) (void)sprite->AddText(text);  // best-effort
    else (void)sprite->AddPlainText(text, nullptr);  // infallible
    ref_ptr<IGBg> image;
    if (GFailed(sprite->RenderToBg(&image))) return {};
    return image;
}

}  // namespace

ref_ptr<IGBg> RenderTextToBg(const char* text, int32_t margin, const GLibGUID& bodyFontSet,
                             const GLibGUID& rubyFontSet) {
    return RenderNewText(text, true, TextMargins{margin, margin, margin, margin}, bodyFontSet, rubyFontSet);
}

ref_ptr<IGBg> RenderPlainTextToBg(const char* text, const TextMargins& margins, const GLibGUID& bodyFontSet,
                                  const GLibGUID& rubyFontSet) {
    return RenderNewText(text, false, margins, bodyFontSet, rubyFontSet);
}
