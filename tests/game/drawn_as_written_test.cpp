// The system's own texts in the game's dialogs and menus are drawn as written.
#include <gtest/gtest.h>

#include <string>

#include "game/hero_name/name_entery_query_window.h"
#include "tests/game/game_ui_fixture.h"
#include "ui/dialogs/avg_common_yes_no.h"
#include "ui/menus/avg_common_menu.h"

namespace game_ui_test {
namespace {

enum class Widget { kYesNo, kMenu, kNameQuestion };

// Never read for tags nor escapes. The yes/no question and the menu items are taken as
// formats without arguments, so "%%" shows one "%"; the hero-name question holds the
// player's names and is taken as no format at all.
TEST_F(GameUiTest, QuestionsAndMenuItemsAreDrawnAsWritten) {
    enum class Compare { kWider, kSame };
    struct Case {
        Widget widget;
        const char* part;  // repeated, so that the text decides the width
        Compare compare;
        const char* than;
    };
    const Case cases[] = {
        {Widget::kYesNo, "<#FF0000>a", Compare::kWider, "a"},
        {Widget::kYesNo, "\\a", Compare::kWider, "a"},
        {Widget::kYesNo, "%%a", Compare::kSame, "%a"},
        {Widget::kYesNo, "%%%a", Compare::kWider, "%a"},
        {Widget::kMenu, "<#FF0000>a", Compare::kWider, "a"},
        {Widget::kMenu, "\\a", Compare::kWider, "a"},
        {Widget::kMenu, "%%a", Compare::kSame, "%a"},
        {Widget::kMenu, "%%%a", Compare::kWider, "%a"},
        {Widget::kNameQuestion, "<#FF0000>a", Compare::kWider, "a"},
        {Widget::kNameQuestion, "\\a", Compare::kWider, "a"},
        {Widget::kNameQuestion, "%%a", Compare::kWider, "%a"},
    };
    Play([&] {
        const auto widthOf = [&](Widget widget, const char* part) {
            if (widget == Widget::kMenu) {
                // Wider than the frame's least width.
                ref_ptr<AvgCommonMenu> menu(new AvgCommonMenu);
                menu->AddItem(1, brovel_test::Repeated(part, 20).c_str());
                EXPECT_EQ(Root()->AddChild(menu.Get(), 1000), kGOk);
                menu->Layout();
                const int32_t width = menu->GetSize().width;
                EXPECT_EQ(menu->Detach(), kGOk);
                return width;
            }
            // Wider than the frame picture.
            if (widget == Widget::kYesNo) {
                ref_ptr<AvgCommonYesNo> dialog(new AvgCommonYesNo);
                dialog->SetQuestion(brovel_test::Repeated(part, 60).c_str());
                return SizeOnceAttached(dialog.Get()).width;
            }
            ref_ptr<NameEnteryQueryWindow> window(new NameEnteryQueryWindow);
            window->SetQuestion(brovel_test::Repeated(part, 60));
            return SizeOnceAttached(window.Get()).width;
        };
        // The dialogs' frame picture is 380 wide: the letters alone widen them.
        EXPECT_GT(widthOf(Widget::kYesNo, "a"), 380);
        EXPECT_GT(widthOf(Widget::kNameQuestion, "a"), 380);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.part) + " against " + c.than + " in widget " + std::to_string(int(c.widget)));
            const int32_t width = widthOf(c.widget, c.part);
            const int32_t other = widthOf(c.widget, c.than);
            if (c.compare == Compare::kWider) EXPECT_GT(width, other);
            else EXPECT_EQ(width, other);
        }
    });
}

}  // namespace
}  // namespace game_ui_test
