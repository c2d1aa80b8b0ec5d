/*
 * Draws a digit sprite from a strip of ten coloured cells and reads the screen back to tell which
 * cell is visible. Each cell has its own colour, so the pixel at (0, 0) identifies the digit. The
 * sprite keeps two words, the value that picks the cell and the shown word that decides whether
 * anything is drawn; a change is checked on screen after Frame.
 */
#include "scene/text/digit_sprite.h"

#include <gtest/gtest.h>

#include "foundation/glib_factory.h"
#include "scene_fixture.h"

namespace {

using namespace scene_test;

// Ten cells "0" to "9" of 3 x 4, cell k of colour 0x10101 * (k + 1).
uint32_t DigitColour(int k) { return 0x010101u * uint32_t(k + 1); }

class DigitSpriteTest : public SceneFixture {
protected:
    DigitSpriteTest() {
        std::vector<uint32_t> colours;
        for (int k = 0; k < 10; ++k) colours.push_back(DigitColour(k));
        strip = Strip(3, 4, colours);
        ref_ptr<IGBgMng> images;
        EXPECT_EQ(CreateInstance<IGBgMng>(kClassGLibBgMng, images), kGOk);
        // The image manager has to be registered and hold the strip before SetPicture runs, so
        // that "digits.pgx" is found in the cache and no file is needed.
        EXPECT_GE(GetInterfaceMng()->RegisterInstance(kInstanceBgMng, images.Get()), 0);
        EXPECT_EQ(images->AddToCache("digits.pgx", strip.Get(), 5), kGOk);
        digit = Attach(static_cast<SimpleDigitSprite*>(factory->Create()));
        // 30 x 4 is the whole strip: ten cells, each 3 wide.
        EXPECT_EQ(digit->SetPicture("digits.pgx", 30, 4), kGOk);
    }
    // The digit shown, by the colour of the first pixel; -1 for none.
    int Shown() {
        for (int k = 0; k < 10; ++k) {
            if (At(0, 0) == DigitColour(k)) return k;
        }
        return -1;
    }

    ref_ptr<IGBg> strip;
    // Member initializers run before the constructor body, so the factory already exists when the
    // body calls Create.
    ref_ptr<GLibFactory2<DigitSprite, SimpleDigitSprite>> factory{new GLibFactory2<DigitSprite, SimpleDigitSprite>};
    ref_ptr<SimpleDigitSprite> digit;
};

TEST_F(DigitSpriteTest, ADigitStaysHiddenUntilItsShownWordIsOne) {
    EXPECT_EQ(digit->GetShownWord(), 0);
    Frame();
    EXPECT_EQ(Shown(), -1);
    // A shown word of 2 hides the digit just as 0 does; it is not a plain nonzero test.
    ASSERT_EQ(digit->SetShownWord(2), kGOk);
    Frame();
    EXPECT_EQ(Shown(), -1);
    ASSERT_EQ(digit->SetShownWord(1), kGOk);
    Frame();
    EXPECT_EQ(Shown(), 0);
}

TEST_F(DigitSpriteTest, TheValueChoosesTheCellHeldToTheStrip) {
    ASSERT_EQ(digit->SetShownWord(1), kGOk);
    const struct {
        int32_t value;
        // The cell is clamped to 0 to 9, so 12 shows cell 9 and -3 shows cell 0, while GetValue
        // still returns 12 and -3.
        int cell;
    } cases[] = {{7, 7}, {0, 0}, {12, 9}, {-3, 0}};
    for (const auto& c : cases) {
        ASSERT_EQ(digit->SetValue(c.value), kGOk);
        Frame();
        EXPECT_EQ(Shown(), c.cell) << c.value;
        EXPECT_EQ(digit->GetValue(), c.value);
    }
}

TEST_F(DigitSpriteTest, TheAnimatedStepShowsTheTargetDigitAtOnce) {
    ASSERT_EQ(digit->SetValue(2), kGOk);
    // The arguments are the value, the shown word and whether to animate. Even with true, the
    // sprite is not animating afterwards and the next frame shows 5.
    ASSERT_EQ(digit->SetShown(5, 1, true), kGOk);
    EXPECT_FALSE(digit->IsAnimating());
    Frame();
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(digit->GetShownWord(), 1);
    // The value is stored even though a shown word of 0 hides the digit.
    ASSERT_EQ(digit->SetShown(6, 0, false), kGOk);
    Frame();
    EXPECT_EQ(Shown(), -1);
    EXPECT_EQ(digit->GetValue(), 6);
}

TEST_F(DigitSpriteTest, AMissingPictureShowsNothing) {
    (void)digit->SetPicture("none.pgx", 0, 0);  // best-effort
    // Set to 1 so that the shown word cannot be the reason nothing appears.
    ASSERT_EQ(digit->SetShownWord(1), kGOk);
    Frame();
    EXPECT_EQ(Shown(), -1);
    // The base digit only keeps its words.
    ref_ptr<DigitSprite> plain(new DigitSprite);
    ASSERT_EQ(plain->SetValue(4), kGOk);
    ASSERT_EQ(plain->SetShownWord(1), kGOk);
    EXPECT_EQ(plain->GetValue(), 4);
    EXPECT_EQ(plain->GetShownWord(), 1);
}

}  // namespace
