#pragma once
// The game windows run in the headless application: the test platform's clock (5 ms a
// frame while active), scripted keys and mouse, synthetic fonts. The interface pictures
// are small strips put into the image cache under the names the windows load, each with
// the layers they read; a scenario player without a story holds the databases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/create_instance.h"
#include "foundation/sjis.h"
#include "game/program_classes.h"
#include "game/windows/speaker_style_table.h"
#include "game/windows/tesh_menu_parts.h"
#include "imaging/ig_bg_mng.h"
#include "kernels/kernel_library.h"
#include "platform/virtual_keys.h"
#include "runtime/glib_input.h"
#include "runtime/testing/app_harness.h"
#include "scenario/cdb_read.h"
#include "scenario/glib_scenario.h"
#include "scene/text/text_style.h"
#include "tests/scene/scene_fixture.h"
#include "tests/support/input_live.h"

namespace windows_test {

inline std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8).value(); }

// Where the layout picture puts the message window's parts, in screen coordinates.
inline constexpr GRect kNameRect{120, 420, 320, 446};
inline constexpr GRect kTextRect{100, 460, 700, 540};
inline constexpr GRect kNameWindowPos{110, 414, 330, 446};
inline constexpr GRect kFramePos{80, 440, 720, 590};
// The name plate's cells, and the choice plate's: its text area is the least text width.
inline constexpr GSize kNamePlate{220, 32};
inline constexpr GSize kChoicePlate{500, 40};
inline constexpr GRect kChoiceText{50, 8, 450, 32};
inline constexpr int32_t kNumberPlate = 32;

// The message window's and the choice menu's pictures, in the image cache under the names
// the windows load.
inline void CacheWindowPictures();

class WindowsFixture : public ::testing::Test, public scene_test::ScenePictures {
public:
    WindowsFixture() {
        RegisterAdditionalKernels();
        RegisterBrovelClasses(GetInterfaceMng());
    }

    // Runs the body inside the application once its keys are live, with the pictures in
    // the cache (unless left out), the text styles registered and a player.
    void Play(const std::function<void()>& body, bool withPictures = true) {
        h.Run([&](runtime_testing::ScriptedApp& app) {
            app_ = &app;
            brovel_test::MakeInputLive(h, app);
            if (withPictures) CacheWindowPictures();
            RegisterStyles();
            StartPlayer();
            body();
            ASSERT_EQ(root()->DetachAllChildren(), kGOk);
            app.Step();
            player.Release();
        });
    }

    GLibRootJob* root() { return app_->GetRootJob(); }
    uint32_t Now() { return app_->GetCounter()->GetTime(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app_->Step();
    }
    // Frames until at least ms of game time have passed.
    void StepFor(uint32_t ms) {
        const uint32_t until = Now() + ms;
        while (Now() < until) app_->Step();
    }
    // Scripted events reach the sprites in the second frame after they are pushed.
    void Deliver() { Step(2); }
    void Tap(uint8_t vk) {
        h.Key(vk, true, h.Now());
        Deliver();
        h.Key(vk, false, h.Now());
        Deliver();
    }
    void ClickAt(int32_t x, int32_t y) {
        h.MoveMouse(x, y);
        Deliver();
        h.Button(platform::InputEvent::kLeft, true, h.Now());
        h.Button(platform::InputEvent::kLeft, false, h.Now());
        Deliver();
    }

    IGCDBNode* Global() { return player->GetGlobalCDB(); }
    IGCDBNode* System() { return player->GetSystemCDB(); }
    IGCDBNode* Local() { return player->GetLocalCDB(); }

    // A strip of cells of distinct colours with the layers' first entries.
    static ref_ptr<IGBg> Picture(GSize cell, int32_t cells, const std::vector<std::pair<std::string, GRect>>& layers) {
        std::vector<uint32_t> colours;
        for (int32_t k = 0; k < cells; ++k) colours.push_back(0xFF000000u | uint32_t(0x203040 * (k + 1)));
        ref_ptr<IGCDBNode> info = NewInfo();
        for (const auto& [name, rect] : layers) picture_test::AddLayerEntry(info.Get(), name, 0, rect, nullptr);
        return Strip(cell.width, cell.height, colours, info.Get());
    }
    // The part of its picture a sprite shows.
    static GRect SourceRect(GLibSpriteBg* sprite) {
        GRect rect{};
        EXPECT_EQ(sprite->GetSourceRect(&rect), kGOk);
        return rect;
    }
    static void Cache(const char* name, IGBg* picture) {
        ASSERT_EQ(FindInstance<IGBgMng>(kInstanceBgMng)->AddToCache(name, picture, 5), kGOk);
    }

    runtime_testing::AppHarness h;
    runtime_testing::ScriptedApp* app_ = nullptr;
    ref_ptr<GLibScenario> player;

private:
    // What the game director registers: the speaker styles and the choice style on the
    // synthetic 16-pixel font, the ruby on the 10-pixel one.
    void RegisterStyles() {
        const ref_ptr<IGFont> body = NewFont(), ruby = NewFont();
        ASSERT_EQ(body->Create(16, nullptr, 1), kGOk);
        ASSERT_EQ(ruby->Create(10, nullptr, 1), kGOk);
        const char* white = "<font color=FFFFFFFF>";
        for (const SpeakerStyle& style : kSpeakerStyles) {
            ASSERT_EQ(ParseTextStyle(&style.text, body.Get(), white), kGOk);
            ASSERT_EQ(ParseTextStyle(&style.name, body.Get(), white), kGOk);
            ASSERT_EQ(ParseTextStyle(&style.ruby, ruby.Get(), white), kGOk);
        }
        ASSERT_EQ(ParseTextStyle(&kChoiceItemStyle, body.Get(), white), kGOk);
    }
    void StartPlayer() {
        ref_ptr<IGCDBNode> system(new GLibCDBNode());
        ASSERT_EQ(system->GetStringData("app/name")->SetString("brovel test"), kGOk);
        player = ref_ptr<GLibScenario>(new GLibScenario());
        EXPECT_EQ(player->Init(system.Get(), false), kGOk);
    }
};

inline void CacheWindowPictures() {
    using F = WindowsFixture;
    F::Cache("pic/parts/frame/textframe.pgx", F::Picture({8, 8}, 1,
                                                         {{"%name", kNameRect},
                                                          {"%text", kTextRect},
                                                          {"%namewin_pos", kNameWindowPos},
                                                          {"%textwin_pos", kFramePos}})
                                                  .Get());
    F::Cache("pic/parts/frame/textwin.pgx", F::Picture({64, 16}, 4, {}).Get());
    F::Cache("pic/parts/frame/namewin.pgx", F::Picture(kNamePlate, 4, {}).Get());
    F::Cache("parts/frame/waitcur.pgx", F::Picture({8, 8}, 6, {}).Get());
    F::Cache("pic/parts/frame/win_menu_base.pgx",
             F::Picture(kChoicePlate, 5, {{"%text", kChoiceText}, {"%num", {8, 4, 40, 36}}, {"%zoom", {50, 0, 450, 40}}})
                 .Get());
    // Number plates side by side in each cell: plate n is "%parts" n.
    ref_ptr<IGCDBNode> info = F::NewInfo();
    for (int32_t n = 0; n < 6; ++n)
        picture_test::AddLayerEntry(info.Get(), "%parts", n, {kNumberPlate * n, 0, kNumberPlate * (n + 1), 32}, nullptr);
    F::Cache("pic/parts/frame/win_menu_no.pgx",
             F::Strip(kNumberPlate * 6, 32, {0xFF101010, 0xFF202020, 0xFF303030, 0xFF404040, 0xFF505050}, info.Get())
                 .Get());
}
}  // namespace windows_test
