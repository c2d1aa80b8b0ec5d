// The player's notices in the running application: text sprites in the root job.
#include "game/text_sprite_notice.h"

#include <gtest/gtest.h>

#include "foundation/sjis.h"
#include "game/app_class.h"
#include "game/program_classes.h"
#include "runtime/testing/app_harness.h"
#include "scene/text/glib_text_sprite.h"

namespace {

using Harness = runtime_testing::AppHarnessOf<AppClass>;

std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8).value(); }

// The text sprite the root job holds at that key; null when there is none.
GLibTextSprite* TextSpriteAt(GLibRootJob& root, int32_t key) {
    GLibTextSprite* found = nullptr;
    GLibJob::ChildEnum* children = root.BeginChildren();
    while (GLibJob* child = root.NextChild(children)) {
        if (child->GetKey() == key) found = dynamic_cast<GLibTextSprite*>(child);
    }
    root.EndChildren(children);
    return found;
}

// Each laid-out line as the Shift-JIS text of its characters.
std::vector<std::string> Lines(const GLibTextSprite& sprite) {
    std::vector<std::string> lines;
    for (const TextLine& line : sprite.GetLines()) {
        std::string& text = lines.emplace_back();
        for (size_t i = line.first; i <= line.last; ++i) {
            const uint32_t code = sprite.GetGlyphs()[i].code;
            if (!sprite.GetGlyphs()[i].IsBody()) continue;
            if (code > 0xFF) text += char(code >> 8);
            text += char(code & 0xFF);
        }
    }
    return lines;
}

uint32_t ScreenAt(Harness::Scripted& app, int32_t x, int32_t y) {
    return app.GetDisplay()->GetActiveDrawTarget()->GetBg()->GetLines()[y][x] & 0xFFFFFF;
}

TEST(TextSpriteNoticeTest, ANoticeShowsItsTextInTheRootJobUntilItGoes) {
    const struct {
        ScenarioNotice::Kind kind;
        int32_t key;
        bool fullPage;  // 640 x 480, else sized to the text
    } cases[] = {
        {ScenarioNotice::Kind::kCheckProgress, 100000, true},
        {ScenarioNotice::Kind::kLinkWaiting, 10000, false},
    };
    Harness h;
    RegisterBrovelClasses(GetInterfaceMng());
    h.Run([&](Harness::Scripted& app) {
        GLibRootJob& root = *app.GetRootJob();
        app.Step();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            std::unique_ptr<ScenarioNotice> notice = MakeScenarioNotice(c.kind);
            ASSERT_NE(dynamic_cast<TextSpriteNotice*>(notice.get()), nullptr);
            // Tag-like text is shown as it is.
            notice->Add(Sjis("チェック<#FF0000>\\"));
            app.Step();
            app.Step();
            GLibTextSprite* sprite = TextSpriteAt(root, c.key);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(Lines(*sprite), (std::vector<std::string>{Sjis("チェック<#FF0000>\\")}));
            const GRect first = sprite->GetGlyphs().front().cell;
            EXPECT_EQ(ScreenAt(app, (first.left + first.right) / 2, (first.top + first.bottom) / 2), 0xFFFFFFu);

            // Added text follows on the screen.
            notice->Add(Sjis("・・・・OK!\nおわり"));
            app.Step();
            app.Step();
            EXPECT_EQ(Lines(*sprite), (std::vector<std::string>{Sjis("チェック<#FF0000>\\・・・・OK!"), Sjis("おわり")}));
            const GSize text{sprite->GetTextWidth(), sprite->GetTextHeight()};
            EXPECT_EQ(sprite->GetSize(), c.fullPage ? (GSize{640, 480}) : text);
            EXPECT_TRUE(sprite->IsAllShown());

            notice.reset();
            app.Step();
            EXPECT_EQ(TextSpriteAt(root, c.key), nullptr);
            EXPECT_EQ(ScreenAt(app, (first.left + first.right) / 2, (first.top + first.bottom) / 2), 0u);
        }
    });
    // Without the application the texts go to the debugger output again.
    EXPECT_EQ(dynamic_cast<TextSpriteNotice*>(MakeScenarioNotice(ScenarioNotice::Kind::kLinkWaiting).get()), nullptr);
}

}  // namespace
