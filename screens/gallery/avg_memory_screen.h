#pragma once
#include <array>
#include <cstdint>

#include "foundation/glib_object.h"
#include "foundation/ref_ptr.h"
#include "scenario/ig_sc_player.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/widgets/glib_basic_button.h"
#include "screens/gallery/tesh_memory_bgm_win.h"
#include "screens/gallery/tesh_memory_cg_win.h"
#include "screens/gallery/tesh_memory_event_win.h"

// The gallery: three tabs (the event pictures, the event scenes and the music room) and a
// return button over a white page. The player looks at the pictures seen, replays the
// scenes read and plays the game's music. The screen owns its sprites only while it is
// shown; everything hangs under the root job.
class AVGMemoryScreen : public GLibObject {
public:
    static constexpr int32_t kTabs = 3;
    enum Tab : int32_t { kPictures = 0, kScenes = 1, kMusic = 2 };

    explicit AVGMemoryScreen(IGScPlayer& player) : player_(player) {}
    ~AVGMemoryScreen() override;

    // Builds the screen with that tab shown and fades it in; a tab outside 0 to 2 shows
    // no window.
    virtual void Build(int32_t tab);
    // Plays the gallery's music and runs the gallery until the player leaves by the
    // return button or the cancel action; the screen is torn down and faded out then.
    // The music plays on.
    virtual void Run();
    // Takes every sprite off the screen and lets go of them.
    virtual void Teardown();

    int32_t GetCurrentTab() const { return current_; }
    TeshMemoryCgWin* GetPictureWindow() { return pictures_.Get(); }
    TeshMemoryEventWin* GetSceneWindow() { return scenes_.Get(); }
    TeshMemoryBgmWin* GetMusicWindow() { return music_.Get(); }

private:
    MemoryWindow* WindowOf(int32_t tab);
    // The window frame: the music room's own, or the part of the menu picture.
    void ShowFrameFor(MemoryWindow* window);
    // Shows a confirmed picture group or replays a confirmed scene; false for a confirmed
    // group with no picture seen, which skips this pass's tab switch.
    bool ServeConfirmations();
    void SwitchTabs();
    void ReplayEvent(int32_t number);

    IGScPlayer& player_;
    ref_ptr<GLibSpriteBg> background_;
    ref_ptr<GLibSpriteBg> frame_;
    std::array<ref_ptr<GLibBasicButton>, kTabs> tabs_;
    ref_ptr<GLibBasicButton> return_;
    ref_ptr<TeshMemoryEventWin> scenes_;
    ref_ptr<TeshMemoryCgWin> pictures_;
    ref_ptr<TeshMemoryBgmWin> music_;
    int32_t current_ = kPictures;
};
