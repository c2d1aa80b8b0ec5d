#pragma once
// The gallery on the demo game's pictures, tables and music, with a scenario player whose
// seen pictures and read labels each test chooses.
#include <string>

#include "ui/text_presets.h"
#include "game/windows/avg_menu_window.h"
#include "platform/virtual_keys.h"
#include "runtime/sound/ig_music_mng.h"
#include "screens/gallery/avg_memory_screen.h"
#include "tests/game/game_ui_fixture.h"
#include "tests/support/find_in_tree.h"
#include "tests/screens/title/title_fixture.h"

namespace gallery_test {

using brovel_test::FindInTree;
using demo_app::App;

class GalleryTest : public title_test::TitleTest {
protected:
    // The story's sheets are open, so that scenes replay.
    void PlayGallery(const std::function<void(App&)>& body) {
        PlayWithPlayer(
            [&](App& app) {
                ASSERT_EQ(RegisterTextPresets(), kGOk);
                body(app);
            },
            true);
    }
    void SeePicture(int32_t number) {
        ASSERT_EQ(GlobalLong(("/cg/" + std::to_string(number)).c_str())->SetValue(1), kGOk);
    }
    void ReadLabel(const char* label) {
        ASSERT_EQ(GlobalLong((std::string("labels/") + label).c_str())->SetValue(3), kGOk);
    }

    static IGMusicMng* Music() { return FindInstance<IGMusicMng>(kInstanceMusicMng).Get(); }
    template <class T>
    static std::vector<T*> ChildrenOf(GLibJob* parent) {
        return game_ui_test::GameUiTest::ChildrenOf<T>(parent);
    }
    // The middle of a sprite on the screen.
    static GPoint CentreOf(GLibSprite* sprite) { return game_ui_test::GameUiTest::CentreOf(sprite); }
    // A click in the middle of the sprite that find gives at that time.
    void ClickOn(uint32_t ms, std::function<GLibSprite*()> find) {
        At(ms, [this, find] {
            GLibSprite* sprite = find();
            ASSERT_NE(sprite, nullptr);
            const GPoint at = CentreOf(sprite);
            h.MoveMouse(at.x, at.y);
        });
        At(ms + 50, [this] { h.Button(0, true, h.Now()); });
        At(ms + 100, [this] { h.Button(0, false, h.Now()); });
    }
    // Plays a replayed scene through, from that time on: its first choice taken when a
    // choice is open, else Return; the window's close box should the replay never end.
    void DriveReplay(App& app, uint32_t from) {
        for (uint32_t t = from; t < from + 40000; t += 400)
            At(t, [this, &app] {
                if (player->GetFlag("%memory%") == 0) return;
                AVG_MenuWindow* menu = FindInTree<AVG_MenuWindow>(app.GetRootJob());
                if (menu && menu->IsVisible() && !menu->IsDecided() && !menu->GetItems().empty()) {
                    // A pointer that rests gives no focus: it comes onto the item anew.
                    const GPoint at = CentreOf(menu->GetItems().front().button.Get());
                    h.MoveMouse(0, 0);
                    ClickAt(h.Now() + 20, at.x, at.y);
                } else {
                    TapKeyAt(h.Now(), win::VK_RETURN);
                }
            });
        At(from + 60000, [this] { h.Close(h.Now()); });
    }
    // The sprites of the root job under that key.
    std::vector<GLibSpriteBg*> RootSpritesAt(App& app, int32_t key) {
        std::vector<GLibSpriteBg*> found;
        for (GLibSpriteBg* sprite : ChildrenOf<GLibSpriteBg>(app.GetRootJob()))
            if (sprite->GetKey() == key) found.push_back(sprite);
        return found;
    }
};

}  // namespace gallery_test
