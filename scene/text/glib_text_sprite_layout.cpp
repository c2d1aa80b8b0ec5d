// Typesetting of a text sprite: lines broken by width under the Japanese line-break rules,
// moving back to the last allowed break when a line overflows and, when a run cannot be
// placed even on a line of its own, the whole text set again with plain character wrapping;
// wrapped lines justified; ruby centred above its base run; the reveal schedule; the lines
// fitted into the text area (or the area grown); the caret.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "foundation/error_report.h"
#include "scene/text/glib_text_sprite.h"

namespace {

constexpr size_t kNone = std::numeric_limits<size_t>::max();

// "テキストスプライトの幅が設定されていません": the text sprite has no width.
constexpr char kNoWidth[] =
    "\x83"
    "e\x83L\x83X\x83g\x83X\x83v\x83\x89\x83"
    "C\x83g\x82\xCC\x95\x9D\x82\xAA\x90\xDD\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1";

// The ruby text over one base run, found by the position of the run's first glyph.
struct RubyGroup {
    int32_t rubyWidth = 0;
    size_t baseFirst = kNone, baseLast = kNone;
    size_t rubyFirst = kNone, rubyLast = kNone;
};
using RubyGroups = std::unordered_map<size_t, RubyGroup>;

// What the layout reads of the sprite and what the passes share.
struct LayoutInput {
    TextMargins margins;
    bool justify;
    bool autoWidth;
    bool autoHeight;
    int32_t speed;
    int32_t effectTime;
};

// A line's ascent grows to the largest glyph ascent and its height to that ascent plus the
// largest descent, so that no glyph reaches below the line box.
void GrowLine(TextLine& line, const GlyphMetrics& metrics) {
    const int32_t descent = std::max(line.height - line.ascent, metrics.height - metrics.ascent);
    line.ascent = std::max<int32_t>(line.ascent, metrics.ascent);
    line.height = line.ascent + descent;
}

// Spreads a wrapped line over the width: the first record stays, the slack goes into the
// gaps, the first gaps one pixel wider. Ruby characters are not walked.
void JustifyLine(std::deque<TextGlyph>& glyphs, const TextLine& line, int32_t width) {
    if (line.count <= 0) return;
    const int32_t slack = width - line.width;
    const int32_t share = slack / line.count;
    const int32_t rest = slack % line.count;
    int32_t shift = 0, walked = 0;
    for (size_t i = line.first; i <= line.last && i < glyphs.size(); ++i) {
        TextGlyph& glyph = glyphs[i];
        if (glyph.Has(kGlyphRuby)) continue;
        glyph.penX += shift;
        shift += share + (walked < rest ? 1 : 0);
        ++walked;
    }
}

enum class BreakResult { kDone, kRetry, kNoWidth };

// One breaking pass over the glyphs into lines. With backtracking, an overflowing line moves
// back to the last allowed break; a run that overflows a line it began asks for a retry,
// which the caller runs without backtracking so that every overflow breaks where it happens.
BreakResult BreakLines(std::deque<TextGlyph>& glyphs, std::vector<TextLine>& lines, RubyGroups& groups,
                       const LayoutInput& input, bool backtracking, int32_t& width, bool& grown) {
    lines.assign(1, TextLine{});
    groups.clear();
    size_t lastBreak = 0;
    uint32_t previousFlags = 0;
    RubyGroup* open = nullptr;
    size_t forced = kNone;
    bool retry = false;
    TextLine saved;
    for (size_t j = 0; j < glyphs.size(); ++j) {
        TextGlyph* glyph = &glyphs[j];
        if (glyph->Has(kGlyphLineBreak)) {
            TextLine& line = lines.emplace_back();
            line.first = line.last = j;
            lastBreak = j;
            previousFlags = 0;
            continue;
        }
        if (glyph->Has(kGlyphRuby)) {
            if (!open) continue;
            if (glyph->Has(kGlyphRubyFirst)) open->rubyFirst = j;
            glyph->penX = open->rubyWidth;
            open->rubyWidth += glyph->metrics.advance;
            if (glyph->Has(kGlyphRubyLast)) {
                open->rubyLast = j;
                open = nullptr;
            }
            lines.back().last = j;
            continue;
        }
        TextLine* line = &lines.back();
        int32_t w = line->width + glyph->metrics.advance;
        if (!glyph->Has(kGlyphNoBreakBefore) && !(previousFlags & kGlyphNoBreakAfter)) {
            saved = *line;
            lastBreak = j;
        }
        if (input.autoWidth) {
            if (w > width) {
                width = w;
                grown = true;
            }
        } else if (w >= width) {
            // A glyph fits only while the line stays narrower than the area.
            if (width == 0) return BreakResult::kNoWidth;
            if (backtracking && lastBreak != j) {
                if (forced == lastBreak) {
                    // The run already began a line of its own and still does not fit.
                    retry = true;
                } else {
                    j = lastBreak;
                    *line = saved;
                    glyph = &glyphs[j];
                    glyph->penX = 0;
                    forced = lastBreak;
                    open = nullptr;
                }
            }
            if (input.justify) JustifyLine(glyphs, *line, width);
            line = &lines.emplace_back();
            line->first = line->last = j;
            w = glyph->metrics.advance;
        }
        if (glyph->Has(kGlyphBaseFirst)) {
            open = &groups[j];
            *open = RubyGroup{};
            open->baseFirst = j;
        }
        if (open && glyph->Has(kGlyphBaseLast)) open->baseLast = j;
        line->last = j;
        glyph->penX = line->width;
        line->width = w;
        GrowLine(*line, glyph->metrics);
        line->spacing = std::max(line->spacing, glyph->attribute->font.lineSpacing);
        line->count += 1;
        previousFlags = glyph->flags;
    }
    return retry ? BreakResult::kRetry : BreakResult::kDone;
}

// The appearance of a glyph that starts at start: shown at once when nothing is timed.
void Schedule(TextGlyph& glyph, const LayoutInput& input, uint32_t start) {
    glyph.fadeTime = input.effectTime;
    glyph.speed = input.speed;
    glyph.startTime = start;
    if (input.effectTime == 0 && input.speed == 0) glyph.shown = true;
    glyph.laidOut = true;
}

// Centred over the base run, baseline on the top edge of the line box, appearing when the
// reveal is halfway through the base run.
void PlaceRuby(std::deque<TextGlyph>& glyphs, const RubyGroup& group, const LayoutInput& input) {
    if (group.baseFirst == kNone || group.baseLast == kNone || group.rubyFirst == kNone || group.rubyLast == kNone)
        return;
    const TextGlyph& first = glyphs[group.baseFirst];
    const TextGlyph& last = glyphs[group.baseLast];
    const int32_t x0 = (last.cell.right + first.cell.left) / 2 - group.rubyWidth / 2;
    const int64_t halfway = (int64_t(last.startTime) - int64_t(first.startTime)) / 2;
    for (size_t r = group.rubyFirst; r <= group.rubyLast; ++r) {
        TextGlyph& ruby = glyphs[r];
        ruby.cell.left = x0 + ruby.penX - ruby.centringShift;
        ruby.cell.right = ruby.cell.left + ruby.metrics.advance;
        ruby.cell.top = input.margins.top - ruby.metrics.ascent;
        ruby.cell.bottom = ruby.cell.top + ruby.metrics.height;
        Schedule(ruby, input, uint32_t(int64_t(first.startTime) + halfway));
    }
}

// Cells within the line boxes (the line's y is added when the lines are fitted) and the
// reveal schedule: each glyph not yet shown delays the next by speed × advance / 20 ms.
void PlaceGlyphs(std::deque<TextGlyph>& glyphs, const std::vector<TextLine>& lines, const RubyGroups& groups,
                 const LayoutInput& input) {
    uint32_t delay = 0;
    const RubyGroup* selected = nullptr;
    for (const TextLine& line : lines) {
        for (size_t i = line.first; i <= line.last && i < glyphs.size(); ++i) {
            TextGlyph& glyph = glyphs[i];
            if (!glyph.IsBody()) continue;
            glyph.cell.left = glyph.penX + input.margins.left - glyph.centringShift;
            glyph.cell.right = glyph.cell.left + glyph.metrics.advance;
            glyph.cell.top = line.ascent + input.margins.top - glyph.metrics.ascent;
            glyph.cell.bottom = glyph.cell.top + glyph.metrics.height;
            Schedule(glyph, input, delay);
            if (!glyph.shown)
                delay += uint32_t(std::max<int64_t>(int64_t(input.speed) * glyph.metrics.advance / 20, 0));
            if (glyph.Has(kGlyphBaseFirst)) {
                const auto it = groups.find(i);
                selected = it == groups.end() ? nullptr : &it->second;
            }
            if (glyph.Has(kGlyphBaseLast) && selected) PlaceRuby(glyphs, *selected, input);
        }
    }
}

}  // namespace

GResult GLibTextSprite::Layout() {
    shownCount_ = glyphCount_ = textWidth_ = textHeight_ = 0;
    if (glyphs_.empty()) return kGOk;
    const GSize size = GetSize();
    const LayoutInput input{margins_, justify_, autoWidth_, autoHeight_, current_.speed, current_.effectTime};
    int32_t width = size.width - margins_.left - margins_.right;
    int32_t height = size.height - margins_.top - margins_.bottom;
    bool grown = false;

    // The first layout after Clear starts a new reveal.
    if (lines_.empty()) revealStart_.reset();
    // New places and times: the reveal looks at every character again.
    revealFrom_ = 0;
    for (TextGlyph& glyph : glyphs_) {
        glyph.laidOut = false;
        if (glyph.sprite) glyph.sprite->SetVisible(false);
    }
    RubyGroups groups;
    BreakResult result = BreakLines(glyphs_, lines_, groups, input, true, width, grown);
    if (result == BreakResult::kRetry) result = BreakLines(glyphs_, lines_, groups, input, false, width, grown);
    if (result == BreakResult::kNoWidth) {
        ReportError("%s", kNoWidth);
        return kGFail;
    }
    PlaceGlyphs(glyphs_, lines_, groups, input);

    // Fitting: lines below the area overflow (and grow it with auto height); their glyphs
    // are laid out but do not count as shown.
    overflow_ = false;
    int32_t y = 0;
    for (TextLine& line : lines_) {
        bool fits = true;
        if (y + line.height > height) {
            overflow_ = true;
            if (autoHeight_) {
                height = y + line.height;
                grown = true;
            }
            fits = false;
        }
        textHeight_ = y + line.height;
        line.top = y;
        for (size_t i = line.first; i <= line.last && i < glyphs_.size(); ++i) {
            TextGlyph& glyph = glyphs_[i];
            // Line breaks, and ruby without a base to stand over, are not placed.
            if (!glyph.laidOut) continue;
            if (glyph.IsBody()) {
                ++glyphCount_;
                if (fits) ++shownCount_;
            }
            glyph.cell.top += y;
            glyph.cell.bottom += y;
            glyph.sprite->SetRect(glyph.cell);
            glyph.sprite->SetVisible(glyph.shown);
        }
        y += line.height + line.spacing;
    }

    // The caret: at the line's pen position after the line's last record (the left margin
    // is not part of it), at that record's top, so after a closing ruby text at the ruby's
    // top; or at the start of the next line when a record as wide would reach past the area
    // less the right margin. A last line that holds only a line break has no cell to go
    // by: the caret starts that line.
    const TextLine& last = lines_.back();
    const TextGlyph& glyph = glyphs_[last.last];
    if (glyph.Has(kGlyphLineBreak)) {
        caret_ = {margins_.left, margins_.top + last.top};
    } else if (glyph.cell.Width() + last.width > width - margins_.right) {
        caret_ = {margins_.left, glyph.cell.bottom + last.spacing};
    } else {
        caret_ = {last.width, glyph.cell.top};
    }

    textHeight_ += margins_.top + margins_.bottom;
    textWidth_ = width + margins_.left + margins_.right;
    if (grown) SetSize(width + margins_.left + margins_.right, height + margins_.top + margins_.bottom);
    return kGOk;
}
