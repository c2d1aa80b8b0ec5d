/*
 * Runs the font commands: it builds a font file from a system face, prints what a font file holds,
 * or draws a text with one into a PNG. Arguments come in as UTF-8 and are turned into Shift-JIS
 * before the engine classes see them. Font files are read whole into memory and parsed from a
 * stream over those bytes. Every failure goes through Fail, and a helper that returns false has
 * already reported, so its caller just returns 1. Rendering registers the loaded fonts with a font
 * maker, lets a text sprite typeset the text, checks the resulting glyphs and only then draws.
 */
#include "tools/font/font_tool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/mem_stream.h"
#include "foundation/sjis.h"
#include "imaging/create_bg.h"
#include "modules/loader/png_writer.h"
#include "platform/atomic_file.h"
#include "scene/text/font_file.h"
#include "scene/text/glib_font.h"
#include "scene/text/glib_font_maker.h"
#include "scene/text/glib_text_sprite.h"

namespace {

// Handed to GLibFont::Create together with the pixel size.
constexpr int32_t kScale = 4;
// Pixels left free around the drawn text; Render adds the ruby height to the top one.
constexpr int32_t kMargin = 4;

// The font sets the text is drawn with.
constexpr GLibGUID kBodySet(0x5E1A0C2B, 0x7F3D, 0x4C61, {0x9A, 0x10, 0x42, 0x6B, 0x3E, 0x21, 0x8D, 0x01});
constexpr GLibGUID kRubySet(0x5E1A0C2B, 0x7F3D, 0x4C61, {0x9A, 0x10, 0x42, 0x6B, 0x3E, 0x21, 0x8D, 0x02});

// The engine's character codes of a Shift-JIS text, control characters left out.
std::vector<uint16_t> CharacterCodes(const std::string& sjis) {
    // Codes keep the order of the text, and repeated characters stay repeated. Line ends fall
    // below 0x20 and drop out, so "A", a newline and "B" give just 0x41 and 0x42.
    std::vector<uint16_t> codes;
    for (size_t pos = 0; pos < sjis.size(); pos = NextSjisChar(sjis, pos)) {
        const uint32_t code = SjisCharCode(sjis, pos);
        if (code >= 0x20 && code != 0x7F) codes.push_back(uint16_t(code));
    }
    return codes;
}

// The character of a code, as UTF-8, for messages.
std::string CharacterText(uint16_t code) {
    std::string sjis;
    // A two-byte character has its lead byte in the high half: 0x82A0 becomes the bytes 82 A0,
    // while 0x41 stays one byte.
    if (code > 0xFF) sjis += char(code >> 8);
    sjis += char(code & 0xFF);
    return SjisToUtf8(sjis).value_or("?");
}

}  // namespace

// The result is always 1, so a command can return it directly; the bool helpers drop it with a
// comma and return false.
int FontTool::Fail(const std::string& subject, const std::string& what) {
    std::fprintf(stderr, "brovel-font: %s: %s\n", subject.c_str(), what.c_str());
    return 1;
}

bool FontTool::ReadFile(const std::string& path, std::string& bytes) {
    std::error_code code;
    // Checked before opening, because on some systems a folder opens like a file and fails only
    // once it is read.
    if (std::filesystem::is_directory(path, code)) return Fail(path, "is a folder"), false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(path, std::strerror(errno)), false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return Fail(path, "read error"), false;
    // The engine's streams count in 32 bits.
    if (bytes.size() > UINT32_MAX) return Fail(path, "larger than 4 GB"), false;
    return true;
}

int FontTool::Make(const std::string& face, const std::string& size, const std::string& out,
                   const std::string* charsFile) {
    // Five digits at most keep std::stoi within range. Anything that is not a plain number becomes
    // 0 and is turned down by the same range check as a real 0; "00012" passes as 12.
    const bool digits = !size.empty() && size.size() <= 5 && std::all_of(size.begin(), size.end(), ::isdigit);
    const int32_t pixels = digits ? std::stoi(size) : 0;
    if (pixels < 1 || pixels > kMaxFontSize) return Fail(size, "not a font size from 1 to 1024 pixels");
    const std::optional<std::string> faceName = Utf8ToSjis(face);
    if (!faceName) return Fail(face, "not a face name that Shift-JIS can write");
    const std::optional<std::string> outPath = Utf8ToSjis(out);
    if (!outPath) return Fail(out, "not a path that Shift-JIS can write");

    // The full character list is only the default: a character file replaces it rather than adding
    // to it.
    std::vector<uint16_t> codes = GLibFont::AllCharacterCodes();
    if (charsFile) {
        std::string text;
        if (!ReadFile(*charsFile, text)) return 1;
        const std::optional<std::string> sjis = Utf8ToSjis(text);
        if (!sjis) return Fail(*charsFile, "not UTF-8 text of characters that Shift-JIS has");
        codes = CharacterCodes(*sjis);
        // A file of nothing but line ends and control characters converts well yet leaves no
        // codes, so it is caught here.
        if (codes.empty()) return Fail(*charsFile, "holds no character");
    }
    ref_ptr<GLibFont> font(new GLibFont);
    if (GFailed(font->Create(pixels, faceName->c_str(), kScale))) return Fail(face, "no such face, and no default face");
    std::string error;
    if (GFailed(font->WriteFontFile(outPath->c_str(), codes, &error))) return Fail(out, error);
    return 0;
}

int FontTool::Info(const std::string& path, std::FILE* to) {
    std::string bytes;
    if (!ReadFile(path, bytes)) return 1;
    ref_ptr<IGStream> stream(new GLibMemStream(bytes.data(), uint32_t(bytes.size())));
    FontFileContents contents;
    std::string error;
    if (!ReadFontFile(stream.Get(), contents, &error)) return Fail(path, error);
    // Records with code 0 are not counted as glyphs, so this number can be lower than the record
    // count printed beside it.
    const size_t glyphs = size_t(std::count_if(contents.glyphs.begin(), contents.glyphs.end(),
                                               [](const FontFileGlyph& glyph) { return glyph.code != 0; }));
    std::fprintf(to, "magic: GFNT\nidentifier: %s\nrecords: %zu\ndata: %zu bytes\nglyphs: %zu\n",
                 kClassGLibFont.ToString().c_str(), contents.glyphs.size(), contents.data.size(), glyphs);
    return 0;
}

// On failure font may already point to a GLibFont that holds no loaded file, so callers must go by
// the return value and not by the pointer.
bool FontTool::LoadFont(const std::string& path, ref_ptr<GLibFont>& font) {
    std::string bytes;
    if (!ReadFile(path, bytes)) return false;
    ref_ptr<IGStream> stream(new GLibMemStream(bytes.data(), uint32_t(bytes.size())));
    font = ref_ptr<GLibFont>(new GLibFont);
    if (GSucceeded(font->LoadFontFile(stream.Get()))) return true;
    // The file is parsed a second time only to learn the reason, since LoadFontFile gives just a
    // result code. The failed load may have moved the stream, hence the Seek; the preset text
    // stands if the reader gives no reason of its own.
    FontFileContents contents;
    std::string error = "not a font file";
    stream->Seek(0);
    ReadFontFile(stream.Get(), contents, &error);
    Fail(path, error);
    return false;
}

int FontTool::Render(const std::string& path, const std::string& text, const std::string& out,
                     const std::string* rubyPath) {
    ref_ptr<GLibFont> font, rubyFont;
    if (!LoadFont(path, font)) return 1;
    if (rubyPath && !LoadFont(*rubyPath, rubyFont)) return 1;
    // Without a ruby file both font sets share the one font object.
    if (!rubyPath) rubyFont = font;
    const std::optional<std::string> sjis = Utf8ToSjis(text);
    if (!sjis) return Fail(text, "not UTF-8 text of characters that Shift-JIS has");

    // The text sprite draws with the font maker's font sets: both fonts in black.
    ref_ptr<GLibFontMaker> maker(new GLibFontMaker);
    (void)GetInterfaceMng()->RegisterInstance(kInstanceFontMakerForText, maker.Get());  // infallible
    FontStyle black;
    black.mode = FontStyle::kBody;
    black.body = {{0, 0, 0, 255}, {0, 0, 0, 255}};
    (void)maker->RegisterFont(&kBodySet, font.Get(), &black);  // infallible
    (void)maker->RegisterFont(&kRubySet, rubyFont.Get(), &black);  // infallible

    std::vector<std::string> reports;
    // AddText reports bad tags as message boxes. They are collected here instead of shown; the
    // handler refers to the local vector, so it must be removed before Render returns.
    SetMessageBoxHandler([&reports](const std::string& report, const std::string&, MessageBoxKind) {
        reports.push_back(report);
        return true;
    });
    ref_ptr<GLibTextSprite> sprite(new GLibTextSprite);
    TextFontSet fontSet;
    fontSet.Set(kBodySet, kRubySet, 0, TextFontSet::kDefaultLineSpacing);
    sprite->SetFontSet(fontSet);
    const GResult added = sprite->AddText(sjis->c_str());
    // Removed before the first return that follows, so no exit path leaves the handler behind.
    SetMessageBoxHandler(nullptr);
    if (GFailed(added)) return Fail("TEXT", "has a tag that is not closed, or ends in a backslash");
    // One report is enough: the command promises a single line on standard error.
    if (!reports.empty()) return Fail("TEXT", SjisToUtf8(reports.front()).value_or("has a bad tag"));

    // Ruby stands above the first line, so the picture has room for it there.
    int32_t rubyHeight = 0, characters = 0;
    for (const TextGlyph& glyph : sprite->GetGlyphs()) {
        // A line break has no shape to check or measure.
        if (glyph.Has(kGlyphLineBreak)) continue;
        const bool ruby = glyph.Has(kGlyphRuby);
        // A character the font lacks stands in as a space, or takes no room at all.
        if (glyph.code != glyph.writtenCode || glyph.metrics == GlyphMetrics{})
            return Fail(ruby && rubyPath ? *rubyPath : path,
                        "has no glyph for \"" + CharacterText(glyph.writtenCode) + "\"");
        if (ruby) rubyHeight = std::max<int32_t>(rubyHeight, glyph.metrics.height);
        // Adds 1 for a base character and 0 for ruby, so line breaks and ruby alone do not count
        // as text.
        characters += !ruby;
    }
    if (characters == 0) return Fail("TEXT", "holds no character");
    // With ruby 12 pixels high the top margin is 4 + 12 = 16, and the other three stay 4.
    sprite->SetMargin(kMargin, kMargin + rubyHeight, kMargin, kMargin);
    sprite->SetAutoSize(true, true);
    ref_ptr<IGBg> drawn;
    if (GFailed(sprite->RenderToBg(&drawn))) return Fail(out, "the picture is too large");
    const GSize size = *drawn->GetBufferSize();
    // The text is laid over a second picture of the same size, filled with white, so that the PNG
    // has a white ground.
    ref_ptr<IGBg> canvas = CreateBg(size.width, size.height, 0, 0);
    if (!canvas || !canvas->GetBits()) return Fail(out, "the picture is too large");
    (void)canvas->Fill(0xFFFFFFFF, nullptr);  // infallible
    (void)canvas->Blt(drawn.Get(), 0, 0, 255, nullptr, nullptr, nullptr, kBgBltNormal);  // infallible
    std::vector<uint8_t> png;
    // Encoding ends in memory before the output is touched, so a failure here leaves an existing
    // file as it was.
    if (!EncodePng(canvas.Get(), png)) return Fail(out, "the picture cannot be encoded");
    std::string error;
    if (!platform::WriteFileAtomic(out, png.data(), png.size(), &error)) return Fail(out, error);
    return 0;
}
