#pragma once
// Text tests run on the synthetic fonts of the test platform (no system font), with an
// interface manager that knows the classes fonts and the font maker create.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/class_guids.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "imaging/glib_bg.h"
#include "platform/testing/test_platform.h"
#include "scene/text/font_file.h"
#include "scene/text/glib_font.h"
#include "scene/text/glib_font_maker.h"
#include "scene/text/text_classes.h"

namespace text_test {

inline void RegisterClasses(IGInterfaceMng* mng) {
    RegisterFoundationClasses(mng);
    ASSERT_EQ(mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>), kGOk);
    RegisterTextClasses(mng);
}

class TextFixture : public ::testing::Test {
protected:
    struct Registration {
        Registration() { SetProgramClassRegistration(&RegisterClasses); }
        ~Registration() { SetProgramClassRegistration(nullptr); }
    };

    // A synthetic font of size pixels at the given scale.
    static ref_ptr<GLibFont> MakeFont(int32_t size, int32_t scale = 4) {
        ref_ptr<GLibFont> font(new GLibFont);
        EXPECT_EQ(font->Create(size, nullptr, scale), kGOk);
        return font;
    }
    static std::vector<uint8_t> Coverage(IGFont* font, uint32_t code) {
        ref_ptr<IGBuffer> buffer;
        if (GFailed(font->RenderCoverage(code, &buffer, nullptr))) return {};
        return std::vector<uint8_t>(buffer->GetData(), buffer->GetData() + buffer->GetSize());
    }
    static GSize SizeOf(IGBg* image) { return *image->GetBufferSize(); }

    platform::TestPlatform platform_;
    Registration registration_;
    GLibInterfaceMng manager_;
};

// A font file's bytes, from glyphs of uniform coverage.
struct FixtureGlyph {
    uint16_t code;
    GlyphMetrics metrics;
    uint8_t value;
};
inline std::vector<uint8_t> FontFileBytes(const std::vector<FixtureGlyph>& glyphs) {
    FontFileWriter writer;
    for (const FixtureGlyph& g : glyphs) {
        const std::vector<uint8_t> coverage(size_t(g.metrics.advance) * g.metrics.height, g.value);
        EXPECT_TRUE(writer.Add(g.code, g.metrics, coverage.data()));
    }
    return writer.Bytes();
}

}  // namespace text_test
