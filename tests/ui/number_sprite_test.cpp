// The number sprite: bounds, digits shown, their places, the clip and the counting
// animation.
#include "ui/numbers/number_sprite.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/glib_factory.h"
#include "tests/game/game_ui_fixture.h"

namespace game_ui_test {
namespace {

// Each test builds a number sprite through the fixture, changes its value and reads back the digit
// sprites that are its children. The children come with the units first, which both the text
// helper and the position checks rely on. Unanimated changes are checked after one step, while the
// animated one is stepped until the shown value reaches its goal.
constexpr const char* kDigits = "pic/parts/save/dig_s.pgx";

class NumberSpriteTest : public GameUiTest {
public:
    ref_ptr<NumberSprite> NewNumber() {
        ref_ptr<IGFactory> factory(new GLibFactory2<DigitSprite, SimpleDigitSprite>);
        ref_ptr<NumberSprite> number(new NumberSprite(factory.Get(), kDigits, 0, 0));
        number->SetDigitPitch(9, 0);
        number->SetSize(200, 14);
        EXPECT_EQ(Root()->AddChild(number.Get(), 10), kGOk);
        return number;
    }
    // The digits shown, highest place first.
    static std::string Shown(NumberSprite& number) {
        // Each digit goes in at the front: children 5, 0, 2, 1 become "1205". Hidden digits are
        // left out, so places no longer in use do not show up as zeros.
        std::string text;
        for (DigitSprite* digit : ChildrenOf<DigitSprite>(&number))
            if (digit->IsVisible()) text.insert(text.begin(), char('0' + digit->GetValue()));
        return text;
    }
};

TEST_F(NumberSpriteTest, TheValueIsHeldToTheDigitCountAndShowsItsDigits) {
    struct Case {
        int32_t digitCount;
        int64_t value;
        int64_t held;
        const char* shown;
    } const cases[] = {
        {2, 150, 99, "99"},
        {18, 0, 0, "0"},
        {4, 1205, 1205, "1205"},
        {30, 9223372036854775807, 999999999999999999, "999999999999999999"},
    };
    Play([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.value);
            ref_ptr<NumberSprite> number = NewNumber();
            number->SetDigitCount(c.digitCount);
            // A longer number goes first, so the digits it leaves over must be hidden again: after
            // 12345, the value 0 must show as a single "0".
            number->SetValue(12345, false);
            number->SetValue(c.value, false);
            Step();
            // A digit count of 2 holds 150 to 99. The count of 30 ends at eighteen nines, so it
            // acts as 18.
            EXPECT_EQ(number->GetValue(), c.held);
            EXPECT_EQ(Shown(*number), c.shown);
            ASSERT_EQ(number->Detach(), kGOk);
        }
    });
}

TEST_F(NumberSpriteTest, DigitsStandRightAlignedByThePitchAndTheClipFollowsTheSprite) {
    Play([&] {
        ref_ptr<NumberSprite> number = NewNumber();
        number->SetSize(30, 14);
        number->SetValue(42, false);
        Step();
        std::vector<DigitSprite*> digits = ChildrenOf<DigitSprite>(number.Get());
        ASSERT_EQ(digits.size(), 2u);
        // With a width of 30 and a pitch of 9, the units start at 30 - 9 = 21 and the tens at 30 -
        // 18 = 12.
        EXPECT_EQ(digits[0]->GetPos().x, 21.0f);  // units
        EXPECT_EQ(digits[1]->GetPos().x, 12.0f);  // tens

        number->SetPos(100, 50);
        ASSERT_NE(number->GetClipRect(), nullptr);
        // The clip is the position plus the size: 100 + 30 = 130 and 50 + 14 = 64.
        EXPECT_EQ(*number->GetClipRect(), (GRect{100, 50, 130, 64}));
        number->SetClip(false);
        // Moving the sprite must not bring the clip back once it is off.
        number->SetPos(100, 60);
        EXPECT_EQ(number->GetClipRect(), nullptr);
        ASSERT_EQ(number->Detach(), kGOk);
    });
}

TEST_F(NumberSpriteTest, AnAnimatedAdditionCountsOnePlaceAStepAtLeast41MsApart) {
    Play([&] {
        ref_ptr<NumberSprite> number = NewNumber();
        // The return value is the change accepted, known at once, while GetValue() climbs towards
        // it over the next frames.
        EXPECT_EQ(number->AddValue(1234, true), 1234);
        std::vector<int64_t> values;
        const uint32_t start = h.Now();
        // The limit of 5000 ms ends the loop if the count never arrives.
        while (number->GetValue() != 1234 && h.Now() - start < 5000) {
            Step();
            // A value that lasts several frames is noted once, so the list holds the steps and not
            // the frames.
            if (values.empty() || values.back() != number->GetValue()) values.push_back(number->GetValue());
        }
        const uint32_t took = h.Now() - start;
        // The units count up first, then the tens, hundreds and thousands: 4 + 3 + 2 + 1 = 10
        // values, with nine gaps between them.
        EXPECT_EQ(values, (std::vector<int64_t>{1, 2, 3, 4, 14, 24, 34, 134, 234, 1234}));
        EXPECT_GE(took, 9u * 41u);
        // A change past the bounds is held to them.
        number->SetDigitCount(4);
        EXPECT_EQ(number->AddValue(100000, true), 9999 - 1234);
        // No frame has passed since the last call, so the shown value is still 1234, and the
        // change is measured from it down to 0. Measured from the pending 9999 it would be -9999.
        EXPECT_EQ(number->AddValue(-100000, true), -1234);
    });
}

}  // namespace
}  // namespace game_ui_test
