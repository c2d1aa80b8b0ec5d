/*
 * Gathers the Shift-JIS codes that the demo's message text can need and has a GLibFont render them
 * into one font file. The fixed ranges come first, then the characters of the story. The folder is
 * made next, and only then is the font created and written.
 */
#include "tools/demo/font_file_part.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/sjis.h"
#include "scene/text/glib_font.h"

namespace {

constexpr int32_t kBodySize = 24;
constexpr int32_t kSupersampling = 4;

// Double-byte ranges every text may draw on: full-width symbols, digits and Latin
// letters, hiragana, katakana.
constexpr uint16_t kRanges[][2] = {{0x8140, 0x81AC}, {0x824F, 0x829A}, {0x829F, 0x82F1}, {0x8340, 0x8396}};

}  // namespace

bool WriteFontFile(const std::string& gameFolder, const std::string& storyText, std::string& error) {
    std::vector<uint16_t> codes;
    for (uint16_t c = 0x20; c < 0x7F; ++c) codes.push_back(c);
    // 0x7F is no valid second byte in Shift-JIS, so 0x817F and 0x837F inside these ranges are
    // passed over.
    for (const auto& range : kRanges)
        for (uint32_t c = range[0]; c <= range[1]; ++c)
            if ((c & 0xFF) != 0x7F) codes.push_back(uint16_t(c));
    const std::string sjis = Utf8ToSjis(storyText).value_or("");
    // A character of the fixed ranges that the story also uses is appended again, so the list can
    // hold duplicates. Control codes such as line breaks are left out.
    for (size_t pos = 0; pos < sjis.size(); pos = NextSjisChar(sjis, pos)) {
        const uint32_t code = SjisCharCode(sjis, pos);
        if (code >= 0x20 && code != 0x7F) codes.push_back(uint16_t(code));
    }
    std::error_code code;
    std::filesystem::create_directories(gameFolder + "/font", code);
    const std::optional<std::string> path = Utf8ToSjis(gameFolder + "/font/message24.gfnt");
    if (code || !path) {
        error = gameFolder + "/font: cannot be made";
        return false;
    }
    ref_ptr<GLibFont> font(new GLibFont);
    if (GFailed(font->Create(kBodySize, nullptr, kSupersampling))) {
        error = "the default font face cannot be opened";
        return false;
    }
    return GSucceeded(font->WriteFontFile(path->c_str(), codes, &error));
}
