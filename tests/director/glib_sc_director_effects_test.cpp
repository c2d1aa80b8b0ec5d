// The director's effect line and page check, reached through the director itself.
#include "director/effects/effect_yugami.h"
#include "effect_fixture.h"
#include "sc_director_fixture.h"

namespace {

using director_test::EffectNode;
using director_test::ScDirectorTest;
using runtime_testing::ScriptedApp;

using GLibScDirectorEffectsTest = ScDirectorTest;

TEST_F(GLibScDirectorEffectsTest, CheckPageReportsThroughTheCheckedPlayerAndPutsTheOwnBack) {
    RunDirector([&](ScriptedApp&) {
        ref_ptr<IGCDBNode> page(new GLibCDBNode);
        // A sound effect line without its file parameter gives the first of the two messages
        // looked for below; background number 9 gives the second.
        ASSERT_EQ(page->GetOrCreateNode("effect/line/0")->CopyFrom(EffectNode("se", {}).Get()), kGOk);
        ASSERT_EQ(page->GetLongData("plane/bg/no")->SetValue(9), kGOk);
        IGScPlayer* own = scDirector->GetPlayer();
        // The check succeeds even though it finds errors: they go to the log, not into the result.
        EXPECT_EQ(scDirector->CheckPage(player.Get(), page.Get(), nullptr), kGOk);
        // The director works with the given player only during the check, so its own must be back
        // afterwards.
        EXPECT_EQ(scDirector->GetPlayer(), own);
        EXPECT_NE(ErrorLog().find("パラメータfileが指定されていません"), std::string::npos) << ErrorLog();
        EXPECT_NE(ErrorLog().find("未定義のＢＧが使用されている:9"), std::string::npos) << ErrorLog();
    });
}

TEST_F(GLibScDirectorEffectsTest, AContinualEffectOfAPageRunsUnderTheRootSprite) {
    RunDirector([&](ScriptedApp& app) {
        ASSERT_EQ(scDirector->Init(player.Get()), kGOk);
        IGCDBNode* page = player->GetPageNode();
        // The id makes the effect continual: StartPageEffects returns while it is still running,
        // which the state checked below relies on.
        ASSERT_EQ(page->GetOrCreateNode("effect/line/0")->CopyFrom(EffectNode("yugami", {{"id", "wave"}}).Get()),
                  kGOk);
        ASSERT_EQ(scDirector->StartPageEffects(page), kGOk);
        app.Step();
        GLibJob* found = nullptr;
        GLibJob::ChildEnum* it = scDirector->GetSprite()->BeginChildren();
        // The loop has no early exit and the assertion comes after EndChildren, so the enumeration
        // is closed whether or not the effect is found.
        while (GLibJob* child = scDirector->GetSprite()->NextChild(it))
            if (dynamic_cast<Effect_Yugami*>(child)) found = child;
        scDirector->GetSprite()->EndChildren(it);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(static_cast<Effect_Yugami*>(found)->GetState(), Effect_Yugami::kRunning);
        ASSERT_EQ(scDirector->Term(), kGOk);
    });
}

}  // namespace
