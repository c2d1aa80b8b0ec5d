// Loading any bytes as a "GFNT" font file: a load either fails and leaves the font closed,
// or every glyph the file lists renders to exactly its width × height coverage or fails,
// without reading outside the file.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/mem_stream.h"
#include "fuzz_manager.h"
#include "scene/text/font_file.h"
#include "scene/text/glib_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    EnsureFuzzManager();
    std::vector<uint8_t> input(data, data + size);
    ref_ptr<IGStream> stream(new GLibMemStream(input.data(), uint32_t(input.size())));
    ref_ptr<GLibFont> font(new GLibFont);
    if (GFailed(font->LoadFontFile(stream.Get()))) {
        if (!font->IsGdiFont()) std::abort();
        return 0;
    }
    stream->Seek(0);
    FontFileContents contents;
    if (!ReadFontFile(stream.Get(), contents, nullptr)) std::abort();
    for (const FontFileGlyph& glyph : contents.glyphs) {
        if (glyph.code == 0) continue;
        ref_ptr<IGBuffer> coverage;
        GlyphMetrics metrics;
        if (GFailed(font->RenderCoverage(glyph.code, &coverage, &metrics))) continue;
        if (!coverage || coverage->GetSize() != uint32_t(metrics.advance) * uint32_t(metrics.height)) std::abort();
    }
    return 0;
}
