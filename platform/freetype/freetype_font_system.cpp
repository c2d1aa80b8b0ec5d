// FreeType renders the glyphs; fontconfig chooses the face for a name and lists the
// families. Only this file includes either.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>

#include "platform/font_system.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

// The library, shared by the faces opened from it so that it outlives every one of them.
class FreetypeLibrary {
public:
    FreetypeLibrary() {
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    }
    ~FreetypeLibrary() {
        if (library_) FT_Done_FreeType(library_);
    }
    FreetypeLibrary(const FreetypeLibrary&) = delete;
    FreetypeLibrary& operator=(const FreetypeLibrary&) = delete;
    FT_Library Get() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct MatchedFile {
    std::string path;
    int index = 0;
    bool japanese = false;
};

const FcChar8* Text(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

bool CoversJapanese(FcPattern* pattern) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(pattern, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, Text("ja")) != FcLangDifferentLang;
}

// The best scalable face for a family name (UTF-8). The name goes in as one family value:
// it comes from saved settings and is never parsed as a pattern.
std::optional<MatchedFile> MatchFace(const std::string& family, const FontRequest& request) {
    Pattern pattern(FcPatternCreate());
    if (!pattern) return std::nullopt;
    FcPattern* p = pattern.get();
    if (!family.empty()) FcPatternAddString(p, FC_FAMILY, Text(family.c_str()));
    if (request.japanese) FcPatternAddString(p, FC_LANG, Text("ja"));
    FcPatternAddInteger(p, FC_WEIGHT, FcWeightFromOpenType(std::clamp(request.weight, 1, 1000)));
    FcPatternAddInteger(p, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (request.pitch == FontPitch::kFixed) FcPatternAddInteger(p, FC_SPACING, FC_MONO);
    if (request.pitch == FontPitch::kVariable) FcPatternAddInteger(p, FC_SPACING, FC_PROPORTIONAL);
    FcPatternAddBool(p, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, p, &result));
    if (!match) return std::nullopt;
    FcChar8* file = nullptr;
    FcBool scalable = FcFalse;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetBool(match.get(), FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable)
        return std::nullopt;
    MatchedFile matched;
    matched.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &matched.index);
    matched.japanese = CoversJapanese(match.get());
    return matched;
}

// The cell's ascent and descent in font units, as the system's own text measures them:
// the OS/2 table's Windows metrics, else the horizontal header's.
std::pair<int32_t, int32_t> CellUnits(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
        return {os2->usWinAscent, os2->usWinDescent};
    if (face->ascender - face->descender > 0) return {face->ascender, -face->descender};
    return {face->units_per_EM, 0};
}

// The pixel box of an outline drawn in black and white, as FreeType's monochrome renderer
// sizes its bitmap: the control box rounded so that a pixel whose centre the outline may
// reach is inside, and at least one pixel each way. Empty when the renderer would refuse
// the box as too large.
struct MonoBox {
    int32_t left = 0;  // pixels right of the pen
    int32_t top = 0;   // pixels above the baseline
    int32_t width = 0;
    int32_t rows = 0;
};

// One axis of the box: [low, high) in pixels from the control box's ends in 26.6 units.
std::pair<FT_Pos, FT_Pos> RoundMonoSpan(FT_Pos low, FT_Pos high) {
    FT_Pos first = (low >> 6) + (((low & 63) + 31) >> 6);
    FT_Pos end = (high >> 6) + (((high & 63) + 32) >> 6);
    // A span that rounded to nothing gets the pixel on the side its remainders lean to.
    if (first == end) {
        if ((((low & 63) + 31) & 63) - 31 + (((high & 63) + 32) & 63) - 32 < 0)
            --first;
        else
            ++end;
    }
    return {first, end};
}

std::optional<MonoBox> MonoBoxOf(const FT_Outline& outline) {
    FT_BBox cbox;
    FT_Outline_Get_CBox(&outline, &cbox);
    const auto [left, right] = RoundMonoSpan(cbox.xMin, cbox.xMax);
    const auto [bottom, top] = RoundMonoSpan(cbox.yMin, cbox.yMax);
    if (left < -0x8000 || right > 0x7FFF || bottom < -0x8000 || top > 0x7FFF) return std::nullopt;
    return MonoBox{int32_t(left), int32_t(top), int32_t(right - left), int32_t(top - bottom)};
}

class FreetypeFontFace final : public FontFace {
public:
    FreetypeFontFace(std::shared_ptr<FreetypeLibrary> library, FT_Face face)
        : library_(std::move(library)), face_(face) {}
    ~FreetypeFontFace() override { FT_Done_Face(face_); }
    FreetypeFontFace(const FreetypeFontFace&) = delete;
    FreetypeFontFace& operator=(const FreetypeFontFace&) = delete;

    // Sizes the face so that ascent plus descent is the cell height.
    bool SetCellHeight(int32_t cellHeight, bool japanese) {
        const auto [ascent, descent] = CellUnits(face_);
        const double pixelsPerUnit = double(cellHeight) / double(ascent + descent);
        const long emSize = std::lround(face_->units_per_EM * pixelsPerUnit * 64.0);
        if (emSize < 1 || FT_Set_Char_Size(face_, 0, emSize, 72, 72) != 0) return false;
        metrics_.height = cellHeight;
        metrics_.ascent = std::clamp<int32_t>(int32_t(std::lround(ascent * pixelsPerUnit)), 0, cellHeight);
        metrics_.descent = cellHeight - metrics_.ascent;
        metrics_.maxCharWidth = int32_t(std::lround(face_->max_advance_width * pixelsPerUnit));
        metrics_.japanese = japanese;
        return true;
    }

    const FontMetrics& GetMetrics() const override { return metrics_; }

    bool RenderGlyph(uint32_t code, bool withBits, GlyphBitmap& out) override {
        const char32_t unicode = Cp932CodeToUnicode(code);
        if (unicode == 0) return false;
        const FT_UInt index = FT_Get_Char_Index(face_, unicode);
        // The outline unhinted: the glyph is drawn at several times its size and averaged.
        if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return false;
        FT_GlyphSlot slot = face_->glyph;
        out.advance = int32_t((slot->advance.x + 32) >> 6);
        out.bits.clear();
        // A space has an outline without points: no box and no bits.
        const bool outlined = slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points > 0;
        std::optional<MonoBox> box;
        if (outlined && !(box = MonoBoxOf(slot->outline))) return false;
        SetBox(box.value_or(MonoBox{}), out);
        // Measuring needs the box alone, which the outline gives without drawing it.
        if (!withBits || !box) return true;
        // Drawn into the glyph's own rows, as the monochrome renderer draws into the bitmap
        // it sizes to the same box (the outline moved so that the box's bottom left corner
        // is the origin), without a bitmap of the renderer's own to allocate and copy.
        out.bits.assign(size_t(out.pitch) * size_t(out.blackBoxHeight), 0);
        FT_Bitmap target{};
        target.rows = unsigned(box->rows);
        target.width = unsigned(box->width);
        target.pitch = out.pitch;
        target.buffer = out.bits.data();
        target.pixel_mode = FT_PIXEL_MODE_MONO;
        target.num_grays = 2;
        FT_Outline_Translate(&slot->outline, -FT_Pos(box->left) * 64, FT_Pos(box->rows - box->top) * 64);
        return FT_Outline_Get_Bitmap(library_->Get(), &slot->outline, &target) == 0;
    }

private:
    static void SetBox(const MonoBox& box, GlyphBitmap& out) {
        out.originX = box.left;
        out.originY = box.top;
        out.blackBoxWidth = box.width;
        out.blackBoxHeight = box.rows;
        out.pitch = (box.width + 7) / 8;
    }

    std::shared_ptr<FreetypeLibrary> library_;
    FT_Face face_;
    FontMetrics metrics_;
};

class FreetypeFontSystem final : public FontSystem {
public:
    FreetypeFontSystem() : library_(std::make_shared<FreetypeLibrary>()) {}
    // Fontconfig keeps its configuration and defaults for the process; nothing else here
    // uses it, so they go with the font system (a later use loads them again).
    ~FreetypeFontSystem() override { FcFini(); }
    FreetypeFontSystem(const FreetypeFontSystem&) = delete;
    FreetypeFontSystem& operator=(const FreetypeFontSystem&) = delete;

    std::unique_ptr<FontFace> OpenFace(const FontRequest& request) override {
        if (!library_->Get() || request.cellHeight < 1) return nullptr;
        const std::string family =
            request.face.empty() ? std::string(kDefaultFontFamily) : Cp932ToUtf8(request.face).value_or(kDefaultFontFamily);
        std::optional<MatchedFile> match = MatchFace(family, request);
        // A face that lacks Japanese gives way to the default face.
        if (!match || (request.japanese && !match->japanese)) {
            if (std::optional<MatchedFile> fallback = MatchFace(kDefaultFontFamily, request)) match = fallback;
        }
        if (!match) return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Face(library_->Get(), match->path.c_str(), match->index, &face) != 0) return nullptr;
        auto opened = std::make_unique<FreetypeFontFace>(library_, face);
        if (!opened->SetCellHeight(request.cellHeight, match->japanese)) return nullptr;
        return opened;
    }

    std::vector<FontFamily> ListFamilies() override {
        std::vector<FontFamily> families;
        Pattern pattern(FcPatternCreate());
        if (!pattern) return families;
        FcPatternAddString(pattern.get(), FC_LANG, Text("ja"));
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, FC_FILE, FC_INDEX, nullptr);
        FcFontSet* fonts = FcFontList(nullptr, pattern.get(), objects);
        FcObjectSetDestroy(objects);
        if (!fonts) return families;
        std::set<std::string> seen;
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* name = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch) continue;
            std::optional<std::string> sjis = Utf8ToCp932(reinterpret_cast<const char*>(name));
            if (!sjis || sjis->empty() || !seen.insert(*sjis).second) continue;
            int spacing = FC_PROPORTIONAL;
            FcPatternGetInteger(fonts->fonts[i], FC_SPACING, 0, &spacing);
            FontFamily family{*sjis, spacing != FC_PROPORTIONAL};
            MeasureFamily(fonts->fonts[i], family);
            families.push_back(family);
        }
        FcFontSetDestroy(fonts);
        std::sort(families.begin(), families.end(),
                  [](const FontFamily& a, const FontFamily& b) { return a.name < b.name; });
        return families;
    }

private:
    // The family's measures from the face fontconfig listed for it, at the listed cell
    // height; left at 0 when the face cannot be opened.
    void MeasureFamily(FcPattern* listed, FontFamily& family) const {
        FcChar8* file = nullptr;
        int index = 0;
        if (!library_->Get() || FcPatternGetString(listed, FC_FILE, 0, &file) != FcResultMatch) return;
        FcPatternGetInteger(listed, FC_INDEX, 0, &index);
        FT_Face face = nullptr;
        if (FT_New_Face(library_->Get(), reinterpret_cast<const char*>(file), index, &face) != 0) return;
        const auto [ascent, descent] = CellUnits(face);
        const double pixelsPerUnit = double(kListedCellHeight) / double(ascent + descent);
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const double average = os2 && os2->version != 0xFFFF ? os2->xAvgCharWidth : face->max_advance_width / 2.0;
        family.height = kListedCellHeight;
        family.averageWidth = int32_t(std::lround(average * pixelsPerUnit));
        family.maxWidth = int32_t(std::lround(face->max_advance_width * pixelsPerUnit));
        FT_Done_Face(face);
    }

    std::shared_ptr<FreetypeLibrary> library_;
};

}  // namespace

std::unique_ptr<FontSystem> CreateFreetypeFontSystem() { return std::make_unique<FreetypeFontSystem>(); }

}  // namespace platform
