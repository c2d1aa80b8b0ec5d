/*
 * Turns a character code into metrics, coverage bytes or an image, drawing on per-character
 * pictures, a loaded font file or a face of the system font. Create, CreateFromLogFont and
 * LoadFontFile first reset the object, so a font file and a system face are not held together.
 * Every render passes through Produce, which picks the source and leaves the coverage in
 * coverage_; the callers read that scratch before the next render overwrites it. System glyphs are
 * drawn scale_ times larger and averaged down. WriteFontFile feeds the same path into a
 * FontFileWriter.
 */
#include "scene/text/glib_font.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "foundation/ig_stream_mng.h"
#include "foundation/sjis.h"
#include "imaging/create_bg.h"
#include "platform/platform.h"
#include "scene/text/glyph_supersampling.h"
#include "scene/text/long_dash.h"

namespace {

// Per axis: at 4, a pixel of the finished glyph stands for 4 × 4 pixels of the face's bitmap.
constexpr int32_t kDefaultScale = 4;
constexpr size_t kCodeCount = 0x10000;

// Keeps as many whole characters of the face name as the description holds.
void SetFaceName(FontDescription& description, const char* face) {
    // One byte is held back for the terminator, which the memset below supplies.
    const size_t length = CutSjis(face, FontDescription::kFaceNameSize - 1).size();
    std::memset(description.faceName, 0, sizeof(description.faceName));
    std::memcpy(description.faceName, face, length);
}

FontDescription DefaultDescription() {
    FontDescription description;
    SetFaceName(description, kDefaultFontFace);
    return description;
}

// Only the low two bits carry the pitch, so the family bits above them are masked off first.
platform::FontPitch PitchOf(uint8_t pitchAndFamily) {
    switch (pitchAndFamily & 0x3) {
        case FontDescription::kFixedPitch: return platform::FontPitch::kFixed;
        case FontDescription::kVariablePitch: return platform::FontPitch::kVariable;
        default: return platform::FontPitch::kDefault;
    }
}

bool IsTrailByte(uint32_t byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

}  // namespace

GLibFont::GLibFont() : description_(DefaultDescription()), codec_(std::make_unique<GLibLZSS>()) {}

GLibFont::~GLibFont() = default;

// Also drops the glyph pictures, and all the loading methods come through here: SetGlyphImage has
// to follow Create or LoadFontFile, or its pictures are lost. The codec and the scratch buffers
// stay for reuse.
void GLibFont::Close() {
    face_.reset();
    file_ = {};
    fileIndex_.clear();
    fileIndex_.shrink_to_fit();
    description_ = DefaultDescription();
    scale_ = kDefaultScale;
    pictures_.clear();
    metrics_ = {};
    ascent_ = 0;
    fileLoaded_ = false;
}

GResult GLibFont::Create(int32_t size, const char* face, int32_t scale) {
    Close();
    // Built in a local because CreateFromLogFont closes the font again, which resets description_.
    FontDescription description = DefaultDescription();
    if (face) SetFaceName(description, face);
    return CreateFromLogFont(size, &description, scale);
}

GResult GLibFont::CreateFromLogFont(int32_t size, const FontDescription* description, int32_t scale) {
    Close();
    if (description) description_ = *description;
    // A caller's description may fill the whole array, and the name is passed on below as a C
    // string.
    description_.faceName[FontDescription::kFaceNameSize - 1] = '\0';
    // Outside these the glyphs would not fit their 16-bit measures, or the scratch
    // bitmap would grow without bound.
    if (size < 1 || size > kMaxFontSize) return kGFail;
    scale_ = std::clamp(scale, 1, kMaxFontScale);
    // The face is opened at the enlarged height: size 24 at scale 4 asks for a cell 96 pixels
    // high.
    description_.height = size * scale_;
    platform::FontRequest request;
    request.face = description_.faceName;
    request.cellHeight = description_.height;
    request.weight = description_.weight;
    request.italic = description_.italic;
    request.pitch = PitchOf(description_.pitchAndFamily);
    request.japanese = description_.charSet == FontDescription::kShiftJisCharSet;
    face_ = platform::GetPlatform().GetFontSystem().OpenFace(request);
    if (!face_) {
        Close();
        return kGFail;
    }
    const platform::FontMetrics& metrics = face_->GetMetrics();
    // The width is rounded up so that the widest character still fits: 97 supersampled pixels at
    // scale 4 give (97 + 3) / 4 = 25.
    metrics_ = {(metrics.maxCharWidth + scale_ - 1) / scale_, size};
    ascent_ = metrics.ascent;
    return kGOk;
}

GResult GLibFont::LoadFontFile(IGStream* stream) {
    Close();
    if (!ReadFontFile(stream, file_, nullptr)) {
        // A failed read may have left part of its result in file_; closing again leaves the font
        // empty.
        Close();
        return kGFail;
    }
    // One slot for each 16-bit code makes the lookup a plain index. Code 0 marks an empty record
    // and keeps its -1.
    fileIndex_.assign(kCodeCount, -1);
    for (size_t i = 0; i < file_.glyphs.size(); ++i)
        if (file_.glyphs[i].code != 0) fileIndex_[file_.glyphs[i].code] = int32_t(i);
    fileLoaded_ = true;
    return kGOk;
}

GResult GLibFont::LoadFontFile(const char* path) {
    ref_ptr<IGStream> stream = path ? OpenStream(path) : ref_ptr<IGStream>();
    if (!stream) {
        Close();
        return kGFail;
    }
    return LoadFontFile(stream.Get());
}

// Answers for the system font alone, without asking the pictures or the font file. A face that is
// not Japanese is credited with single-byte codes only.
bool GLibFont::HasGlyph(uint32_t code) {
    if (fileLoaded_ || !face_) return false;
    return face_->GetMetrics().japanese || code <= 0xFF;
}

GResult GLibFont::SetGlyphImage(uint32_t code, IGBg* image, const GlyphMetrics* metrics) {
    if (code >= kCodeCount) return kGFail;
    if (!image) {
        pictures_.erase(uint16_t(code));
        return kGOk;
    }
    GlyphPicture picture{{}, ref_ptr<IGBg>(image)};
    if (metrics) {
        picture.metrics = *metrics;
    } else {
        const GSize size = *image->GetBufferSize();
        // Without metrics the whole image is the cell, with a one-pixel border at each side and
        // the baseline two rows above the bottom: a 24 × 24 image gets advance 24, ascent 22,
        // origin 1 and black box width 22.
        picture.metrics = {int16_t(size.width), int16_t(size.height), int16_t(size.height - 2), 1,
                           int16_t(size.width - 2)};
    }
    pictures_[uint16_t(code)] = picture;
    return kGOk;
}

bool GLibFont::Produce(uint32_t code, bool pixels, GlyphMetrics& metrics, ref_ptr<IGBg>* picture) {
    if (code >= kCodeCount) return false;
    // Pictures come first and so override both the font file and the face. One whose image has no
    // pixels fails the character instead of falling through to them.
    if (auto it = pictures_.find(uint16_t(code)); it != pictures_.end()) {
        IGBg* image = it->second.image.Get();
        if (!image->GetBits()) return false;
        metrics = it->second.metrics;
        if (picture) *picture = it->second.image;
        if (pixels) {
            const GSize size = *image->GetBufferSize();
            coverage_.resize(size_t(size.width) * size.height);
            const uint32_t* source = image->GetBits();
            // The alpha byte of a picture serves as its coverage; its colours play no part here.
            for (size_t i = 0; i < coverage_.size(); ++i) coverage_[i] = uint8_t(source[i] >> 24);
        }
        return true;
    }
    if (fileLoaded_) return ProduceFromFile(code, pixels, metrics);
    if (!face_) return false;
    // Tested after the pictures and the file, so either of them can supply a dash of its own.
    if (code == kLongDashCode) return ProduceLongDash(pixels, metrics);
    return ProduceFromFace(code, pixels, metrics);
}

bool GLibFont::ProduceLongDash(bool pixels, GlyphMetrics& metrics) {
    GlyphMetrics bar;
    if (!ProduceFromFace(kHorizontalBarCode, pixels, bar)) return false;
    // A bar 24 wide and 24 high becomes a dash 48 wide and 24 high. The doubled width can pass
    // what the 16-bit metrics hold, hence the test below.
    const int32_t cell = bar.advance, width = 2 * cell, height = bar.height;
    if (width > INT16_MAX) return false;
    if (pixels) {
        // Each row as dark as the bar is anywhere on it, from edge to edge, so that the two
        // cells (and dashes side by side) meet.
        std::vector<uint8_t> line(size_t(width) * height);
        for (int32_t y = 0; y < height; ++y) {
            const auto row = coverage_.begin() + ptrdiff_t(y) * cell;
            std::fill_n(line.begin() + ptrdiff_t(y) * width, width, *std::max_element(row, row + cell));
        }
        coverage_ = std::move(line);
    }
    metrics = {int16_t(width), bar.height, bar.ascent, 0, int16_t(width)};
    return true;
}

bool GLibFont::ProduceFromFile(uint32_t code, bool pixels, GlyphMetrics& metrics) {
    // The index stays in range because Produce has already refused codes from kCodeCount up.
    const int32_t index = fileIndex_[code];
    if (index < 0) return false;
    const FontFileGlyph& glyph = file_.glyphs[size_t(index)];
    // Measuring skips the decoding, so a glyph whose bytes do not expand is still measured and
    // fails only when its pixels are asked for.
    if (pixels && !DecodeFontFileGlyph(*codec_, file_.data, glyph, coverage_)) return false;
    metrics = glyph.metrics;
    return true;
}

bool GLibFont::ProduceFromFace(uint32_t code, bool pixels, GlyphMetrics& metrics) {
    if (!face_->RenderGlyph(code, pixels, bitmap_)) return false;
    const int32_t s = scale_, half = scale_ / 2;
    // Rounded to the nearest pixel by adding half the scale: an advance of 50 at scale 4 gives 52
    // / 4 = 13, one of 49 gives 51 / 4 = 12.
    const int32_t width = (bitmap_.advance + half) / s;
    // A glyph without advance has no cell to draw into.
    if (width < 1 || width > INT16_MAX) return false;
    // Each glyph of the face is as high as the size asked for, whatever its own ink, so characters
    // of one font line up.
    const int32_t size = metrics_.height;
    if (pixels) {
        coverage_.resize(size_t(width) * size);
        AverageGlyphBitmap(bitmap_, ascent_, s, width, size, coverage_.data());
    }
    metrics = {int16_t(width), int16_t(size), int16_t((ascent_ + half) / s), int16_t((bitmap_.originX + half) / s),
               int16_t((bitmap_.blackBoxWidth + half) / s)};
    return true;
}

GResult GLibFont::Render(uint32_t code, ref_ptr<IGBuffer>* coverage, ref_ptr<IGBg>* image, GlyphMetrics* metrics) {
    GlyphMetrics measured;
    ref_ptr<IGBg> picture;
    // With neither output wanted this only measures, and coverage_ must not be read afterwards.
    if (!Produce(code, coverage || image, measured, &picture)) return kGFail;
    const int32_t width = measured.advance, height = measured.height;
    if (picture) {
        // The buffer takes the picture's own size, not the metrics: SetGlyphImage accepts metrics
        // that differ from the image, and coverage_ was filled by the image's size. The image is
        // handed out itself, not redrawn.
        const GSize size = *picture->GetBufferSize();
        if (image) *image = picture;
        if (coverage && !(*coverage = NewBufferWith(coverage_.data(), uint32_t(size.width) * uint32_t(size.height))))
            return kGFail;
    } else {
        if (coverage && !(*coverage = NewBufferWith(coverage_.data(), uint32_t(width) * uint32_t(height))))
            return kGFail;
        if (image) {
            ref_ptr<IGBg> made = CreateBg(width, height, 1, 0);
            if (!made || !made->GetBits()) return kGFail;
            uint32_t* pixels = made->GetBits();
            // White with the coverage as alpha: coverage 0x80 becomes 0x80FFFFFF.
            for (size_t i = 0; i < size_t(width) * height; ++i) pixels[i] = uint32_t(coverage_[i]) << 24 | 0xFFFFFFu;
            *image = made;
        }
    }
    if (metrics) *metrics = measured;
    return kGOk;
}

GResult GLibFont::RenderGlyph(uint32_t code, ref_ptr<IGBg>* image, GlyphMetrics* metrics) {
    return Render(code, nullptr, image, metrics);
}

GResult GLibFont::RenderCoverage(uint32_t code, ref_ptr<IGBuffer>* coverage, GlyphMetrics* metrics) {
    return Render(code, coverage, nullptr, metrics);
}

std::vector<uint16_t> GLibFont::AllCharacterCodes() {
    std::vector<uint16_t> codes;
    for (uint32_t code = 1; code <= 0xFFFE; ++code) {
        const bool printableByte = code <= 0xFF && code >= 0x20 && code != 0x7F;
        // For example 0x8140 qualifies, while 0x817F fails on its second byte.
        const bool doubleByte = code > 0xFF && IsSjisLeadByte(uint8_t(code >> 8)) && IsTrailByte(code & 0xFF);
        if (printableByte || doubleByte) codes.push_back(uint16_t(code));
    }
    return codes;
}

GResult GLibFont::WriteFontFile(const char* path, int32_t flag) {
    if (flag != 0) return kGFail;
    return WriteFontFile(path, AllCharacterCodes(), nullptr);
}

GResult GLibFont::WriteFontFile(const char* path, const std::vector<uint16_t>& codes, std::string* error) {
    // The writer needs ascending codes, and the caller's list may be unordered or repeat some.
    std::vector<uint16_t> sorted(codes);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    FontFileWriter writer;
    // A character that does not render, or that the writer refuses, is left out and the rest still
    // go in. Negative measures count as 0 in the size test, since a cast to size_t would turn them
    // into huge numbers.
    for (uint16_t code : sorted) {
        GlyphMetrics metrics;
        // A picture whose metrics do not describe its own size cannot be stored.
        if (code != 0 && Produce(code, true, metrics, nullptr) &&
            coverage_.size() == size_t(std::max<int16_t>(metrics.advance, 0)) * size_t(std::max<int16_t>(metrics.height, 0)))
            writer.Add(code, metrics, coverage_.data());
    }
    if (!path || !writer.Write(path, error)) return kGFail;
    // Success here is kGFalse, the 1 that the header promises, so a caller comparing with kGOk
    // would take it for a failure.
    return kGFalse;
}
