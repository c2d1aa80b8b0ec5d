/*
 * Checks how a font maker turns a character and a style into an image, and how it keeps such
 * images per registered font set. The fixture supplies one maker and one synthetic font. The
 * layout, layer and margin tests call RenderGlyph and GetEffectMargin directly and need no
 * registration. The cache tests go through RegisterFont and then GetFont, and tell a kept image
 * from a newly composed one by comparing pointers. The last test does without the fixture and sets
 * up its own manager, so that it can watch the maker's creation fail.
 */
#include "scene/text/glib_font_maker.h"

#include <gtest/gtest.h>

#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "imaging/decoration_limits.h"
#include "text_fixture.h"

namespace {

constexpr GLibGUID kSetA(1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11});
constexpr GLibGUID kSetB(2, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11});
constexpr RgbaColour kWhite{255, 255, 255, 255};
constexpr RgbaColour kBlack{0, 0, 0, 255};

FontStyle BodyOnly() {
    FontStyle style;
    style.mode = FontStyle::kBody;
    style.body = {kWhite, kWhite};
    return style;
}

class FontMakerTest : public text_test::TextFixture {
protected:
    void SetUp() override { ASSERT_TRUE(maker->HasCache()); }

    // The styled "A" of the synthetic 16-pixel font (an 8 × 16 glyph).
    ref_ptr<IGBg> Compose(const FontStyle& style, GRect* cell) {
        ref_ptr<IGBg> image;
        // EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value. The image may therefore come back null after a failure. The cell may be null when
        // the caller only wants the pixels.
        EXPECT_EQ(maker->RenderGlyph('A', font.Get(), &style, &image, cell, nullptr), kGOk);
        return image;
    }

    // Both members are built after the base fixture's constructor has run, so they can rely on
    // what it sets up, and they let go of their objects before its destructor runs.
    ref_ptr<GLibFontMaker> maker{new GLibFontMaker};
    ref_ptr<GLibFont> font = MakeFont(16);
};

struct LayoutCase {
    const char* name;
    FontStyle style;
    GSize size;
    // Where the glyph's cell lies inside the image of the size above, as left, top, right and
    // bottom.
    GRect cell;
};

// Starts from the body-only style, so kBody stays set next to the added mode bits. The adjuster is
// a plain function pointer, so a lambda passed here must not capture anything.
FontStyle With(uint32_t mode, void (*adjust)(FontStyle&)) {
    FontStyle style = BodyOnly();
    style.mode |= mode;
    adjust(style);
    return style;
}

TEST_F(FontMakerTest, DecorationsGrowTheImageAroundTheCell) {
    // An edge or a blur of n adds n on all four sides: an edge of 1 gives 8 + 2 by 16 + 2. A
    // shadow adds room only on the sides it leans towards: (-3, 1) adds 3 columns on the left and
    // 1 row below, hence 11 × 17 with the cell starting at x = 3.
    const LayoutCase cases[] = {
        {"body only", BodyOnly(), {8, 16}, {0, 0, 8, 16}},
        {"edge of 1", With(FontStyle::kEdge, [](FontStyle& s) { s.edgeSize = 1; }), {10, 18}, {1, 1, 9, 17}},
        {"shadow at (2, 2)", With(FontStyle::kShadow, [](FontStyle& s) { s.shadowOffset = {2, 2}; }), {10, 18},
         {0, 0, 8, 16}},
        {"second shadow at (-3, 1)", With(FontStyle::kShadow2, [](FontStyle& s) { s.shadow2Offset = {-3, 1}; }),
         {11, 17}, {3, 0, 11, 16}},
        {"blur of (3, 3)", With(FontStyle::kBlur, [](FontStyle& s) { s.blurX = s.blurY = 3; }), {14, 22},
         {3, 3, 11, 19}},
        {"negative sizes count as none", With(FontStyle::kEdge | FontStyle::kBlur, [](FontStyle& s) {
             s.edgeSize = -4;
             s.blurX = s.blurY = -9;
         }), {8, 16}, {0, 0, 8, 16}},
        {"huge sizes are held", With(FontStyle::kEdge, [](FontStyle& s) { s.edgeSize = 1 << 30; }),
         {8 + 2 * kMaxEdgeSize, 16 + 2 * kMaxEdgeSize}, {kMaxEdgeSize, kMaxEdgeSize, 8 + kMaxEdgeSize, 16 + kMaxEdgeSize}},
    };
    for (const LayoutCase& c : cases) {
        GRect cell;
        ref_ptr<IGBg> image = Compose(c.style, &cell);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(SizeOf(image.Get()), c.size) << c.name;
        EXPECT_EQ(cell, c.cell) << c.name;
        // Measuring without an image gives the style's margins, blur left out.
        GRect measured, margins;
        // Only the glyph's size and the style enter the margins. In the blur case they come to {0,
        // 0, 8, 16}, although the cell in the composed image starts at (3, 3).
        const GSize glyph{8, 16};
        EXPECT_EQ(maker->RenderGlyph('A', font.Get(), &c.style, nullptr, &measured, nullptr), kGOk);
        ASSERT_EQ(maker->GetEffectMargin(&glyph, &c.style, &margins), kGOk);
        EXPECT_EQ(measured, margins) << c.name;
    }
}

TEST_F(FontMakerTest, LayersLandWhereTheStyleSays) {
    // Body only: white at the glyph's alpha, pixel for pixel.
    ref_ptr<IGBg> plain;
    ASSERT_EQ(font->RenderGlyph('A', &plain, nullptr), kGOk);
    ref_ptr<IGBg> body = Compose(BodyOnly(), nullptr);
    for (int32_t i = 0; i < 8 * 16; ++i) {
        const uint32_t alpha = plain->GetBits()[i] >> 24;
        // The font's own image keeps white under zero alpha, while the composed one must be zero
        // in all four channels there.
        EXPECT_EQ(body->GetBits()[i], alpha ? alpha << 24 | 0xFFFFFF : 0u) << i;
    }

    // The glyph's block covers columns 2 … 5 and rows 4 … 11; an edge of 1 shifts it by
    // one and rings it; a shadow at (2, 2) lies below and right of it.
    FontStyle style = BodyOnly();
    style.mode |= FontStyle::kEdge | FontStyle::kShadow;
    style.edgeSize = 1;
    style.edge = {kBlack, kBlack};
    style.shadowOffset = {2, 2};
    style.shadow = {RgbaColour{0, 0, 255, 255}, RgbaColour{0, 0, 255, 255}};
    ref_ptr<IGBg> image = Compose(style, nullptr);
    const auto at = [&](int32_t x, int32_t y) { return image->GetLines()[y][x]; };
    // With the shift of one, the body covers columns 3 … 6 and rows 5 … 12, and its ring reaches
    // columns 2 and 7 and rows 4 and 13. So (4, 8) is body, (2, 8) is ring, and (8, 13) lies one
    // column past the ring, where only the shadow reaches.
    EXPECT_EQ(at(4, 8), 0xFFFFFFFFu) << "body";
    EXPECT_EQ(at(2, 8), 0xFF000000u) << "edge left of the body";
    // Beyond the edge, the shadow's mask gathers its box row by row: a clear pixel read
    // after covered ones takes a little off (255 becomes 254).
    EXPECT_EQ(at(8, 13), 0xFE0000FFu) << "shadow beyond the edge";
    EXPECT_EQ(at(0, 0), 0u);
}

TEST_F(FontMakerTest, EffectMarginLeavesTheBlurOut) {
    FontStyle style = With(FontStyle::kEdge | FontStyle::kShadow, [](FontStyle& s) {
        s.edgeSize = 2;
        s.shadowOffset = {3, -1};
    });
    const GSize cell{8, 16};
    GRect plain, blurred;
    ASSERT_EQ(maker->GetEffectMargin(&cell, &style, &plain), kGOk);
    // Left and top hold the bare margins, while right and bottom hold the margin plus the cell's
    // size. The edge gives 2 on each side; the shadow adds 3 on the right and, for its -1, 1 at
    // the top.
    EXPECT_EQ(plain, (GRect{2, 3, 5 + 8, 2 + 16}));
    style.mode |= FontStyle::kBlur;
    style.blurX = style.blurY = 4;
    ASSERT_EQ(maker->GetEffectMargin(&cell, &style, &blurred), kGOk);
    EXPECT_EQ(blurred, plain);
    // Measuring a glyph without its image gives the rectangle by the same rule.
    GRect measured, expected;
    GlyphMetrics metrics;
    ASSERT_EQ(maker->RenderGlyph('A', font.Get(), &style, nullptr, &measured, &metrics), kGOk);
    const GSize glyph{metrics.advance, metrics.height};
    ASSERT_EQ(maker->GetEffectMargin(&glyph, &style, &expected), kGOk);
    EXPECT_EQ(measured, expected);
    EXPECT_EQ(measured, (GRect{2, 3, 5 + 8, 2 + 16}));
}

TEST_F(FontMakerTest, GlyphsAreComposedOncePerRegistration) {
    const FontStyle style = BodyOnly();
    ASSERT_EQ(maker->RegisterFont(&kSetA, font.Get(), &style), kGOk);
    ref_ptr<IGBg> first, second, third;
    GlyphMetrics metrics;
    ASSERT_EQ(maker->GetFont('A', &kSetA, &first, nullptr, &metrics), kGOk);
    ASSERT_EQ(maker->GetFont('A', &kSetA, &second, nullptr, nullptr), kGOk);
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(metrics.advance, 8);
    ASSERT_EQ(maker->RegisterFont(&kSetA, font.Get(), &style), kGOk);
    // The first image is still held here, so a newly composed one cannot reuse its address and
    // pass for it.
    ASSERT_EQ(maker->GetFont('A', &kSetA, &third, nullptr, nullptr), kGOk);
    EXPECT_NE(third.Get(), first.Get()) << "a new registration composes anew";

    EXPECT_EQ(maker->GetFont('A', &kSetB, &first, nullptr, nullptr), kGFail);
    EXPECT_EQ(maker->GetFont(0x0A, &kSetA, &first, nullptr, nullptr), kGFail) << "no glyph, nothing cached";
    ref_ptr<IGFont> found;
    FontStyle foundStyle;
    ASSERT_EQ(maker->FindFont(&kSetA, &found, &foundStyle), kGOk);
    EXPECT_EQ(found.Get(), font.Get());
    EXPECT_EQ(foundStyle, style);
    ASSERT_EQ(maker->UnregisterFont(&kSetA), kGOk);
    EXPECT_EQ(maker->FindFont(&kSetA, nullptr, nullptr), kGFail);
}

TEST_F(FontMakerTest, FontIdsNeverSpillIntoTheCharacterCode) {
    // Set A (16 pixels) caches "B". Set B (10 pixels) is then registered until its id
    // passes 16 bits; its "A" must be its own, not A's "B" under a colliding key.
    const FontStyle style = BodyOnly();
    ref_ptr<GLibFont> small = MakeFont(10);
    ASSERT_EQ(maker->RegisterFont(&kSetA, font.Get(), &style), kGOk);
    ref_ptr<IGBg> cached;
    ASSERT_EQ(maker->GetFont('B', &kSetA, &cached, nullptr, nullptr), kGOk);
    // If ids rise by one per registration, the last one is set A's id plus 0x10000. A key that
    // added the id to the code shifted up by 16 bits would then turn 0x41 into 0x42, which is "B".
    for (int i = 0; i < 0x10000; ++i) ASSERT_EQ(maker->RegisterFont(&kSetB, small.Get(), &style), kGOk);
    GlyphMetrics metrics;
    ref_ptr<IGBg> image;
    ASSERT_EQ(maker->GetFont('A', &kSetB, &image, nullptr, &metrics), kGOk);
    EXPECT_EQ(metrics.height, 10);
    EXPECT_NE(image.Get(), cached.Get());
}

TEST_F(FontMakerTest, CacheBudgetAndClearing) {
    EXPECT_EQ(maker->GetCacheBudget(), 1000u);
    ASSERT_EQ(maker->SetCacheBudget(5), kGOk);
    EXPECT_EQ(maker->GetCacheBudget(), 5u);
    const FontStyle style = BodyOnly();
    ASSERT_EQ(maker->RegisterFont(&kSetA, font.Get(), &style), kGOk);
    ref_ptr<IGBg> first, again;
    ASSERT_EQ(maker->GetFont('A', &kSetA, &first, nullptr, nullptr), kGOk);
    ASSERT_EQ(maker->ClearCache(), kGOk);
    EXPECT_EQ(maker->GetCacheBudget(), 5u);
    // Clearing drops the images but neither the registration nor the budget: the set is found
    // without being registered again, and its glyph is composed anew.
    ASSERT_EQ(maker->GetFont('A', &kSetA, &again, nullptr, nullptr), kGOk);
    EXPECT_NE(again.Get(), first.Get());
}

TEST_F(FontMakerTest, ListsTheSystemFamiliesButNotTheVerticalOnes) {
    IGCDBNode* list = maker->GetFontList()->GetNode("fontlist");
    ASSERT_NE(list, nullptr);
    IGCDBNode* gothic = list->FindChild("Synthetic Gothic");
    IGCDBNode* mono = list->FindChild("Synthetic Mono");
    ASSERT_TRUE(gothic && mono);
    EXPECT_EQ(IGCDBNode::FindLongData(gothic, "isfixed")->GetValue(), 0);
    EXPECT_EQ(IGCDBNode::FindLongData(mono, "isfixed")->GetValue(), 1);
    // The face's measures at the listed cell height.
    for (IGCDBNode* family : {gothic, mono}) {
        EXPECT_EQ(IGCDBNode::FindLongData(family, "height")->GetValue(), 16);
        EXPECT_EQ(IGCDBNode::FindLongData(family, "width_ave")->GetValue(), 8);
        EXPECT_EQ(IGCDBNode::FindLongData(family, "width_max")->GetValue(), 16);
    }
    // On Windows a leading "@" marks the variant of a face meant for vertical writing.
    EXPECT_EQ(list->FindChild("@Synthetic Gothic"), nullptr);
}

TEST(FontMakerWithoutCache, TheFactoryMakesNoneAndTheFailureIsReported) {
    platform::TestPlatform platform;
    std::vector<std::string> boxes;
    // The handler refers to the local list, so it must be taken out again before that list goes
    // out of scope.
    SetMessageBoxHandler([&](const std::string& text, const std::string&, MessageBoxKind) {
        boxes.push_back(text);
        return true;
    });
    {
        // The inner scope ends the maker and then the manager while the handler is still in place,
        // so a message box raised during their teardown would be counted too.
        GLibInterfaceMng manager;
        ASSERT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibCDBNode, new GLibFactory<GLibCDBNode>), kGOk);
        RegisterTextClasses(GetInterfaceMng());
        ref_ptr<IGFontMaker> maker;
        EXPECT_EQ(CreateInstance(kClassGLibFontMaker, maker), kGNoObject);
    }
    SetMessageBoxHandler(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    // A result of 0 from rfind with position 0 means that the text starts with this prefix.
    EXPECT_EQ(boxes[0].rfind("GLibFontMaker::GLibFontMaker", 0), 0u);
}

}  // namespace
