#pragma once
// The gallery on the demo game's pictures, tables and music, with a scenario player whose
// seen pictures and read labels each test chooses.
#include <string>

#include "game/text_presets.h"
#include "runtime/sound/ig_music_mng.h"
#include "screens/gallery/avg_memory_screen.h"
#include "tests/game/game_ui_fixture.h"
#include "tests/screens/title/title_fixture.h"

namespace gallery_test {

using demo_app::App;

class GalleryTest : public title_test::TitleTest {
protected:
    void PlayGallery(const std::function<void(App&)>& body) {
        PlayWithPlayer([&](App& app) {
            RegisterTextPresets();
            body(app);
        });
    }
    void SeePicture(int32_t number) { GlobalLong(("/cg/" + std::to_string(number)).c_str())->SetValue(1); }
    void ReadLabel(const char* label) { GlobalLong((std::string("labels/") + label).c_str())->SetValue(3); }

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
    // The sprites of the root job under that key.
    std::vector<GLibSpriteBg*> RootSpritesAt(App& app, int32_t key) {
        std::vector<GLibSpriteBg*> found;
        for (GLibSpriteBg* sprite : ChildrenOf<GLibSpriteBg>(app.GetRootJob()))
            if (sprite->GetKey() == key) found.push_back(sprite);
        return found;
    }
};

}  // namespace gallery_test
