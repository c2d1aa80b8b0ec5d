#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/glib_guid.h"
#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "imaging/geometry.h"
#include "imaging/ig_bg.h"
#include "runtime/ig_font_maker.h"
#include "scene/text/glib_text_attrib.h"
#include "scene/text/text_glyph.h"
#include "scene/widgets/glib_ui_sprite.h"

// Typeset text: message and name texts, history entries, captions, and text turned into a
// picture. Text is appended with inline tags (colour and ruby) or plainly; the sprite keeps
// one record per character, lays the records out into lines inside its margins (Japanese
// line-break rules, ruby above its base, justification of wrapped lines) and gives every
// character a sprite of its own whose image comes from the font maker. The characters then
// appear one after another at the text speed, each fading in, so that the text types itself.
//
// It is an interface sprite by inheritance only: disabled, it takes no input. Its character
// sprites draw while the text types itself; once the text is still it draws their images
// itself.
class GLibTextSprite : public GLibUISprite {
public:
    // Ends the program when the font maker service is missing.
    GLibTextSprite();
    ~GLibTextSprite() override;
    GLibTextSprite(const GLibTextSprite&) = delete;
    GLibTextSprite& operator=(const GLibTextSprite&) = delete;

    // The text area inside the sprite; takes effect at the next layout.
    void SetMargin(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Spread automatically wrapped lines over the full width (on by default).
    void SetJustify(bool justify) { justify_ = justify; }
    // The current attribute, which applies to text appended next. The layout reads the
    // speed and the effect time of the current attribute for every character.
    void SetTextSpeed(int32_t speed) { current_.speed = speed; }
    int32_t GetTextSpeed() const { return current_.speed; }
    void SetCharEffect(int32_t effectTimeMs) { current_.effectTime = effectTimeMs; }
    void SetFontSet(const TextFontSet& fontSet) { current_.font = fontSet; }
    // Both colour pairs, both overrides on: the colour replaces the font sets' colours.
    void SetTextColor(RgbaColour colour);
    // What Clear returns to.
    void StoreDefaultAttrib() { default_ = current_; }
    // Grow to the longest line instead of wrapping, and to the text's height instead of
    // overflowing.
    void SetAutoSize(bool width, bool height);

    // Appends text with its tags: "\" takes the next character literally, "<#RRGGBB>" or
    // "<#RRGGBBAA>" sets the colour, "<base=ruby>" sets ruby over a base, and the
    // full-width forms "＜＃…＞" and "＜base＝ruby＞" do the same. kGFail, with an error
    // report, for an unclosed tag (the text before it stays) or a trailing "\" (the text
    // since the last tag is dropped).
    [[nodiscard]] GResult AddText(const char* text);
    // AddText of the formatted text. Text that is not a format goes to AddText.
    [[nodiscard]] GResult AddTextF(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // How AddText reads a text, piece by piece: a character (an escaped one with its "\"),
    // a colour tag or a ruby tag, each with its bytes in the text and the characters it
    // adds, on the line (a ruby tag's base) and in all (its ruby too). A line feed counts
    // as a character, so that the pieces before it are those of the line it ends.
    struct TextPiece {
        size_t begin = 0;
        size_t end = 0;
        int32_t lineChars = 0;
        int32_t chars = 0;
        bool drawn = true;  // false for a ruby tag without its equals sign, reported and skipped
    };
    // The pieces in order, as far as AddText draws the text, and no further than adds at
    // most maxChars characters: an unclosed tag ends the pieces, a trailing "\" ends them
    // at the last tag before it.
    static std::vector<TextPiece> ReadTextPieces(std::string_view text, size_t maxChars);
    // Appends the characters without tags, with the ruby (null or empty: none) over them.
    [[nodiscard]] GResult AddPlainText(const char* text, const char* ruby);
    [[nodiscard]] GResult AddLineBreak();
    // Drops the text and returns to the default attribute; the next layout starts a new reveal.
    [[nodiscard]] GResult Clear();

    // Typesets now; kGFail (reported) when the text area has no width.
    [[nodiscard]] GResult Layout();
    // Every character (line breaks and ruby aside) is fully visible; true for no text.
    bool IsAllShown() const;
    // Shows every character at once, as a click during the reveal does.
    void ShowAll();
    // Where the next character would go, by the last layout.
    const GPoint* GetCaretPos() const { return &caret_; }
    // The last layout ran past the text area's height.
    bool IsOverflowed() const { return overflow_; }
    // The extent of the last layout, margins included.
    int32_t GetTextWidth() const { return textWidth_; }
    int32_t GetTextHeight() const { return textHeight_; }
    // Characters on lines that fit, and all characters, by the last layout.
    int32_t GetShownCount() const { return shownCount_; }
    int32_t GetGlyphCount() const { return glyphCount_; }
    const std::deque<TextGlyph>& GetGlyphs() const { return glyphs_; }
    const std::vector<TextLine>& GetLines() const { return lines_; }

    // Lays the text out and draws all of it, revealed or not, into a new image of the
    // sprite's size with alpha; the image's status when it cannot be made.
    [[nodiscard]] GResult RenderToBg(ref_ptr<IGBg>* out);
    // A character's image with its cell inside it (the image carries the style's margins
    // around the cell) and its metrics; each output may be null. A failed image is an
    // empty one, and the result kGFail. Ends the program when a colour override meets a
    // font set that is not registered.
    [[nodiscard]] GResult RealizeBg(const TextGlyph& glyph, ref_ptr<IGBg>* image, GRect* cell, GlyphMetrics* metrics);

    // A new attachment, and a change of size, lay the text out again at the next frame.
    void OnAttach() override;
    void SetSize(int32_t width, int32_t height) override;
    // Lays out when needed, then reveals the characters by the clock.
    void Process() override;
    // A still text (every character shown and nothing to lay out) draws the images of its
    // characters itself and their sprites leave the tree, so that it costs one sprite a
    // frame however long it is; the pixels are those the character sprites would draw.
    bool ComposeWorld(const GLibDrawState* parent, IGDrawTarget* target) override;
    void Draw(IGBg* image, const GLibDrawState& world, const GRect& rect) override;
    bool IsStill() const { return still_; }

private:
    // The characters of a text as codes, line feeds kept, carriage returns and other
    // control characters left out.
    static std::vector<uint32_t> Characters(std::string_view text);
    // The attribute the next characters point to: a new shared object when the current
    // attribute changed since the last append.
    void ShareCurrentAttrib();
    // One character record with its sprite, measured; fixed pitch applies to body text only.
    void AppendGlyph(uint32_t flags, uint32_t code, bool fixedPitch);
    // Takes every character sprite out of the sprite.
    void DropGlyphSprites();
    // Every character shown (and appended before this frame, so that it would be drawn by
    // now) and placed.
    bool CanBeStill();
    void EnterStill();
    // Back to character sprites; the areas drawn while still are redrawn.
    void LeaveStill();
    // Reads the reveal clock, made at the first reveal so that a sprite that is only
    // measured or rendered needs no clock.
    uint32_t Now();

    bool layoutNeeded_ = false;
    std::optional<uint32_t> revealStart_;  // none: the next frame starts the reveal clock
    ref_ptr<IGFontMaker> fontMaker_;
    std::unique_ptr<GLibTimeCounter> stopwatch_;
    GPoint caret_;
    TextMargins margins_;
    bool justify_ = true;
    GLibTextAttrib default_;
    GLibTextAttrib current_;
    GLibTextAttrib last_;
    ref_ptr<GLibTextAttrib> shared_;
    std::vector<TextLine> lines_;
    std::deque<TextGlyph> glyphs_;
    bool autoWidth_ = false;
    bool autoHeight_ = false;
    int32_t shownCount_ = 0;
    int32_t glyphCount_ = 0;
    int32_t textWidth_ = 0;
    int32_t textHeight_ = 0;
    bool overflow_ = false;
    bool still_ = false;
    bool stillComposed_ = false;
    // The screen area of each block of characters a still text draws, to pass by the blocks
    // outside an area being drawn.
    std::vector<GRect> stillBlocks_;
    // The reveal visits the characters from revealFrom_ (those before are shown and in the
    // tree); enteredEnd_ is one past the last one that joined the tree, seen_ the number of
    // characters at the last frame.
    size_t revealFrom_ = 0;
    size_t enteredEnd_ = 0;
    size_t seen_ = 0;
};

// Text typeset with a pair of font sets (body and ruby, line spacing 10) and equal margins
// into a new picture of just the size it needs; empty when there is nothing to draw. The
// text keeps its tags; a percent sign is an ordinary character.
ref_ptr<IGBg> RenderTextToBg(const char* text, int32_t margin, const GLibGUID& bodyFontSet,
                             const GLibGUID& rubyFontSet);
// The same for a text shown as written, never read for tags (a text of the system or of
// the player), inside the given margins.
ref_ptr<IGBg> RenderPlainTextToBg(const char* text, const TextMargins& margins, const GLibGUID& bodyFontSet,
                                  const GLibGUID& rubyFontSet);
