#include "screens/save/save_slot_text.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "ui/text_presets.h"
#include "scenario/save_folder.h"

namespace {

constexpr int32_t kSlotLineSpacing = 10;
constexpr int32_t kPreviewLineSpacing = 8;
// Titles of at least this many bytes take the middle and the small style.
constexpr size_t kMiddleTitleBytes = 17;
constexpr size_t kLongTitleBytes = 23;

TextFontSet Style(const GLibGUID& body, const GLibGUID& ruby, int32_t spacing) {
    TextFontSet style;
    style.Set(body, ruby, 0, spacing);
    return style;
}

}  // namespace

TextFontSet SlotTextStyle() { return Style(StylePreset16, kFontIdDefaultRuby, kSlotLineSpacing); }

SlotTitleLook SlotTitleLookFor(size_t titleBytes) {
    if (titleBytes >= kLongTitleBytes) return {Style(StylePreset10, kFontIdDefaultRuby, kSlotLineSpacing), 6};
    if (titleBytes >= kMiddleTitleBytes) return {Style(StylePreset12, kFontIdDefaultRuby, kSlotLineSpacing), 2};
    return {SlotTextStyle(), 0};
}

TextFontSet PreviewTitleStyle() { return Style(StylePreset16Preview, StylePreset10, kPreviewLineSpacing); }

TextFontSet PreviewPageTextStyle() { return Style(StylePreset10, StylePreset10, kPreviewLineSpacing); }

ref_ptr<GLibTextSprite> NewSaveText(const GRect& rect, const TextFontSet& style, int32_t margin) {
    ref_ptr<GLibTextSprite> text(new GLibTextSprite);
    text->SetPos(float(rect.left), float(rect.top));
    text->SetSize(rect.Width(), rect.Height());
    text->SetFontSet(style);
    text->SetMargin(margin, margin, margin, margin);
    text->StoreDefaultAttrib();
    return text;
}

std::string CutToPlace(const std::string& sjis, const GRect& rect) {
    // A single byte is a half-width character: half the smallest type's size across.
    constexpr int64_t kSmallestType = 10;
    const int64_t bytesPerLine = std::max<int64_t>(rect.Width(), 0) * 2 / kSmallestType + 2;
    const int64_t lines = std::max<int64_t>(rect.Height(), 0) / kSmallestType + 1;
    return std::string(CutSjis(sjis, size_t(bytesPerLine * lines)));
}

std::string CutToWidth(const std::string& sjis, const TextFontSet& style, int32_t width) {
    if (width <= 0) return {};
    // At a pixel or more a character, one line holds no more than this: a huge title is
    // never set whole just to be measured. Tags are kept whole, and those that would only
    // be reported are left out.
    const std::vector<GLibTextSprite::TextPiece> pieces = GLibTextSprite::ReadTextPieces(sjis, size_t(width) * 2);
    std::string drawn;
    for (const GLibTextSprite::TextPiece& piece : pieces)
        if (piece.drawn) drawn.append(sjis, piece.begin, piece.end - piece.begin);
    ref_ptr<GLibTextSprite> line(new GLibTextSprite);
    line->SetSize(width, 1);
    line->SetFontSet(style);
    (void)line->AddText(drawn.c_str());  // infallible
    if (GFailed(line->Layout()) || line->GetLines().empty()) return {};
    // The first line holds the first characters of the text; a ruby base is never split
    // between lines, so the line ends between pieces.
    const int32_t fits = line->GetLines().front().count;
    std::string cut;
    int32_t onLine = 0;
    for (const GLibTextSprite::TextPiece& piece : pieces) {
        if (!piece.drawn) continue;
        onLine += piece.lineChars;
        if (onLine > fits) break;
        cut.append(sjis, piece.begin, piece.end - piece.begin);
    }
    return cut;
}

std::string SaveDateText(uint64_t fileTime) {
    const std::time_t seconds = std::time_t(FileTimeToUnixSeconds(fileTime));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    // month, day, hour and minute, each with its unit word
    return FormatToString("%-2d\x8C\x8E%02d\x93\xFA %02d\x8E\x9E%02d\x95\xAA", local.tm_mon + 1, local.tm_mday,
                          local.tm_hour, local.tm_min);
}
