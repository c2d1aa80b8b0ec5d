// The application's font steps at start-up: the font maker under both of its instance
// GUIDs and the two default font sets, on the synthetic fonts of the test platform.
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/error_report.h"
#include "foundation/foundation_classes.h"
#include "runtime/testing/app_harness.h"
#include "scene/text/text_classes.h"

namespace {

using runtime_testing::AppHarness;
using runtime_testing::ScriptedApp;

// Thrown by the handler the second test installs, so that a fatal exit unwinds out of Run into
// EXPECT_THROW and the test process goes on.
struct FatalExit : std::runtime_error {
    FatalExit() : std::runtime_error("fatal") {}
};

TEST(AppFonts, StartUpMakesTheFontMakerAndTheDefaultFonts) {
    AppHarness h;
    RegisterFoundationClasses(GetInterfaceMng());
    RegisterTextClasses(GetInterfaceMng());
    h.Run([](ScriptedApp& app) {
        IGFontMaker* maker = app.GetFontMaker();
        ASSERT_NE(maker, nullptr);
        // Both GUIDs must lead to the very object the application holds. The comparison is between
        // IUnknown pointers because that is what GetInstance hands out.
        for (const GLibGUID* id : {&kInstanceFontMaker, &kInstanceFontMakerForText}) {
            ref_ptr<IUnknown> registered;
            ASSERT_EQ(GetInterfaceMng()->GetInstance(*id, registered.PrepareOutPtr()), kGOk);
            EXPECT_EQ(registered.Get(), static_cast<IUnknown*>(maker));
        }
        for (const auto& [id, size] : {std::pair{&kFontIdDefaultBody, 16}, std::pair{&kFontIdDefaultRuby, 10}}) {
            ref_ptr<IGFont> font;
            FontStyle style;
            ASSERT_EQ(maker->FindFont(id, &font, &style), kGOk);
            EXPECT_EQ(font->GetMetrics()->height, size);
            EXPECT_STREQ(font->GetFaceName(), kDefaultFontFace);
            EXPECT_EQ(style.mode, 0x3003u);
            EXPECT_EQ(style.body, (ColourPair{{255, 255, 255, 255}, {255, 255, 255, 255}}));
            EXPECT_EQ(style.edgeSize, 1);
            EXPECT_EQ(style.edge.top, (RgbaColour{0, 0, 0, 0x7F}));
            ref_ptr<IGBg> glyph;
            // 0x82A0 is あ in Shift-JIS, so each default font has to deliver a double-byte glyph
            // and not just its description.
            EXPECT_EQ(maker->GetFont(0x82A0, id, &glyph, nullptr, nullptr), kGOk);
        }
    });
    ref_ptr<IUnknown> gone;
    EXPECT_EQ(GetInterfaceMng()->GetInstance(kInstanceFontMaker, gone.PrepareOutPtr()), kGFail) << "Exit unregisters";
}

TEST(AppFonts, AFontMakerWithoutItsGlyphCacheStopsTheStartUp) {
    AppHarness h;
    // Registering this one factory in place of all of RegisterFoundationClasses leaves the font
    // maker unable to create its cache.
    ASSERT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibCDBNode, new GLibFactory<GLibCDBNode>), kGOk);
    RegisterTextClasses(GetInterfaceMng());
    SetFatalExitHandler([](int) { throw FatalExit(); });
    bool ran = false;
    EXPECT_THROW(h.Run([&](ScriptedApp&) { ran = true; }), FatalExit);
    // The handler outlives the harness; left in place, it would throw FatalExit into later tests
    // of the same process.
    SetFatalExitHandler(nullptr);
    EXPECT_FALSE(ran);
    ASSERT_FALSE(h.boxes.empty());
    // rfind with position 0 can match only at the very start, so this is a prefix test on the
    // first message box.
    EXPECT_EQ(h.boxes.front().rfind("GLibFontMaker::GLibFontMaker", 0), 0u);
}

}  // namespace
