#pragma once
// The game's dialogs, menus and lists run in the headless application: the test platform's
// clock (5 ms a frame while active), scripted keys and clicks, the application's fonts,
// and the interface pictures drawn here, with the layer rectangles of the demo game's,
// handed to the image manager under their fixed names. A probe job under the root job
// lets a test act while a blocking dialog waits.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <source_location>
#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/class_guids.h"
#include "foundation/glib_if_singleton.h"
#include "game/program_classes.h"
#include "ui/text_presets.h"
#include "imaging/glib_bg_mng.h"
#include "platform/testing/temp_folder.h"
#include "platform/virtual_keys.h"
#include "runtime/ig_font_maker.h"
#include "runtime/testing/app_harness.h"
#include "scenario/player_keys.h"
#include "scene/sprites/glib_sprite.h"
#include "scene/text/glib_text_sprite.h"
#include "tests/imaging/picture_test_support.h"
#include "tests/support/frame_probe.h"
#include "tests/support/input_live.h"
#include "tests/support/repeated_text.h"

namespace game_ui_test {

// A picture of one colour with its layer rectangles, and pattern cells when given.
struct PictureRecipe {
    const char* name;
    int32_t width, height;
    uint32_t colour;
    std::vector<std::pair<std::string, GRect>> layers;  // "%name" and entry 0, 1, ... in order
    int32_t cells = 0;
};

inline const std::vector<PictureRecipe>& DemoPictures() {
    static const std::vector<PictureRecipe> pictures = {
        {"pic/parts/common/cmn_window.pgx", 200, 120, 0xFF203060,
         {{"%text", {18, 14, 182, 106}}, {"%zoom", {28, 28, 172, 92}}}},
        {"pic/parts/common/cmn_window2.pgx", 48, 36, 0xFF203060, {{"%text", {8, 6, 40, 30}}, {"%zoom", {12, 12, 36, 24}}}},
        {"pic/parts/common/cmn_window_yesno.pgx", 380, 180, 0xFF203060,
         {{"%no", {196, 120, 316, 160}},
          {"%text", {28, 22, 352, 100}},
          {"%yes", {64, 120, 184, 160}},
          {"%zoom", {60, 50, 320, 110}}}},
        {"pic/parts/common/cmn_select.pgx", 220, 34, 0xFF404040, {{"%text", {14, 4, 206, 30}}, {"%zoom", {30, 0, 190, 34}}}},
        {"pic/parts/common/cmn_buttons.pgx", 720, 376, 0xFF80A0C0,
         {{"%parts", {0, 0, 120, 40}},
          {"%parts", {0, 42, 120, 82}},
          {"%parts", {0, 84, 120, 124}},
          {"%parts", {0, 126, 120, 166}},
          {"%parts", {0, 168, 120, 208}},
          {"%parts", {0, 210, 120, 250}},
          {"%parts", {0, 252, 120, 292}},
          {"%parts", {0, 294, 120, 334}},
          {"%parts", {0, 336, 120, 376}}},
         6},
        {"parts/config/cfg_slider_bar_v.pgx", 12, 60, 0xFF606060, {{"%zoom", {0, 12, 12, 48}}}},
        {"parts/config/cfg_pick_v.pgx", 60, 24, 0xFFC0C0C0, {}, 5},
        {"pic/parts/toolbar/toolbar.pgx", 800, 600, 0xFF000000, {{"%bar", {0, 556, 800, 600}}, {"%bar", {0, 0, 800, 44}}}},
        {"pic/parts/save/dig_s.pgx", 90, 14, 0xFFFFFFFF, {}, 10},
    };
    return pictures;
}

using brovel_test::FrameProbe;

// The characters a text sprite holds as they were written, line breaks and ruby included,
// in Shift-JIS.
inline std::string TextOf(const GLibTextSprite* sprite) {
    std::string text;
    for (const TextGlyph& glyph : sprite->GetGlyphs()) {
        if (glyph.writtenCode > 0xFF) text += char(glyph.writtenCode >> 8);
        text += char(glyph.writtenCode & 0xFF);
    }
    return text;
}

class GameUiTest : public ::testing::Test {
public:
    using FrameLimit = brovel_test::FrameLimit;

    GameUiTest() {
        previous_ = std::filesystem::current_path();
        // The system log is written into the current folder.
        std::filesystem::current_path(folder_.Path());
    }
    ~GameUiTest() override { std::filesystem::current_path(previous_); }

    // Runs the body inside the application once its keys are live, with the pictures in
    // place and the player's cancel action bound to Escape and the right button.
    void Play(const std::function<void()>& body) {
        RegisterBrovelClasses(GetInterfaceMng());
        h.Run([&](runtime_testing::ScriptedApp& app) {
            app_ = &app;
            if (withPictures_) PreparePictures();
            RegisterMenuStyle();
            ASSERT_EQ(app.GetInput()->AddKey(kPlayerCancel, win::VK_ESCAPE), kGOk);
            ASSERT_EQ(app.GetInput()->AddKey(kPlayerCancel, win::VK_RBUTTON), kGOk);
            brovel_test::MakeInputLive(h, app);
            body();
            if (probe_) (void)probe_->Detach();  // teardown
            // Nothing was reported: every picture and layer was found.
            if (withPictures_) {
                EXPECT_EQ(h.boxes, std::vector<std::string>{});
            }
        });
    }

    GLibRootJob* Root() { return app_->GetRootJob(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app_->Step();
    }
    // The step runs in every frame from now on, also inside blocking waits, after every
    // other job of the frame, within the limit's frames (see FrameProbe). A null step ends
    // the probe.
    void EveryFrame(FrameLimit limit, std::function<void()> step) {
        if (probe_) {
            ASSERT_EQ(probe_->Detach(), kGOk);
            probe_.Release();
        }
        if (!step) return;
        probe_ = ref_ptr<FrameProbe>(new FrameProbe(std::move(limit), std::move(step)));
        ASSERT_EQ(Root()->AddChild(probe_.Get(), std::numeric_limits<int32_t>::max()), kGOk);
    }
    void EveryFrame(std::function<void()> step, std::source_location where = std::source_location::current()) {
        EveryFrame(FrameProbe::Unnamed(where), std::move(step));
    }

    // A sprite's size after a frame under the root job: a dialog lays itself out when it
    // is attached. It leaves again.
    GSize SizeOnceAttached(GLibSprite* sprite) {
        EXPECT_EQ(Root()->AddChild(sprite, 100000), kGOk);
        Step();
        const GSize size = sprite->GetSize();
        EXPECT_EQ(sprite->Detach(), kGOk);
        return size;
    }
    // Scripted input; it reaches the widgets two frames later.
    void Key(uint8_t vk) {
        h.Key(vk, true, h.Now());
        h.Key(vk, false, h.Now() + 20);
    }
    void ClickAt(int32_t x, int32_t y, uint8_t button = platform::InputEvent::kLeft) {
        h.MoveMouse(x, y);
        h.Button(button, true, h.Now() + 10);
        h.Button(button, false, h.Now() + 20);
    }
    // The middle of a sprite on the screen.
    static GPoint CentreOf(GLibSprite* sprite) {
        const GLibDrawState* world = sprite->GetWorld();
        return GPoint{int32_t(world->x) + sprite->GetSize().width / 2, int32_t(world->y) + sprite->GetSize().height / 2};
    }
    // The first child of the job (the root job by default) of that class.
    template <class T>
    static T* FindChild(GLibJob* parent) {
        T* found = nullptr;
        GLibJob::ChildEnum* children = parent->BeginChildren();
        while (GLibJob* child = parent->NextChild(children))
            if (!found) found = dynamic_cast<T*>(child);
        parent->EndChildren(children);
        return found;
    }
    template <class T>
    static std::vector<T*> ChildrenOf(GLibJob* parent) {
        std::vector<T*> found;
        GLibJob::ChildEnum* children = parent->BeginChildren();
        while (GLibJob* child = parent->NextChild(children))
            if (T* t = dynamic_cast<T*>(child)) found.push_back(t);
        parent->EndChildren(children);
        return found;
    }
    uint32_t ScreenAt(int32_t x, int32_t y) { return Root()->GetDrawTarget()->GetBg()->GetLines()[y][x] & 0xFFFFFF; }

    // Replaces a picture of the image manager.
    void PutPicture(const char* name, IGBg* picture) {
        pictures_.emplace_back(picture);
        ASSERT_EQ(GLibIfSingleton<IGBgMng>::GetInstance(kInstanceBgMng)->AddToCache(name, picture, 0), kGOk);
    }
    static ref_ptr<IGBg> Picture(const PictureRecipe& recipe) {
        ref_ptr<IGBg> image(new GLibBg);
        EXPECT_EQ(image->Create(recipe.width, recipe.height, 1, 0), kGOk);
        for (int32_t y = 0; y < recipe.height; ++y)
            for (int32_t x = 0; x < recipe.width; ++x) image->GetLines()[y][x] = recipe.colour;
        ref_ptr<IGCDBNode> info = NewCDBNode();
        std::map<std::string, int> next;
        for (const auto& [layer, rect] : recipe.layers) picture_test::AddLayerEntry(info.Get(), layer, next[layer]++, rect, "");
        if (recipe.cells) picture_test::SetPattern(info.Get(), recipe.width / recipe.cells, recipe.height, recipe.cells);
        picture_test::AttachInfo(image.Get(), info.Get());
        return image;
    }

    // Off: the interface pictures are missing.
    bool withPictures_ = true;
    platform::TempFolder folder_;
    std::filesystem::path previous_;
    runtime_testing::AppHarness h;
    runtime_testing::ScriptedApp* app_ = nullptr;

private:
    void PreparePictures() {
        for (const PictureRecipe& recipe : DemoPictures()) PutPicture(recipe.name, Picture(recipe).Get());
    }
    // The menus' and dialogs' body style, as start-up registers it: here on the
    // application's default body font.
    static void RegisterMenuStyle() {
        IGFontMaker* maker = GLibIfSingleton<IGFontMaker>::GetInstance(kInstanceFontMaker);
        ref_ptr<IGFont> font;
        FontStyle style;
        ASSERT_EQ(maker->FindFont(&kFontIdDefaultBody, &font, &style), kGOk);
        ASSERT_EQ(maker->RegisterFont(&StylePreset20, font.Get(), &style), kGOk);
    }

    std::vector<ref_ptr<IGBg>> pictures_;
    ref_ptr<FrameProbe> probe_;
};

}  // namespace game_ui_test
