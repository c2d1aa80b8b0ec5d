/*
 * Shows the gallery and takes the player between its windows, the picture viewer and scene
 * replays. Build creates the sprites and fades them in, Run then loops frame by frame, serving
 * confirmed entries first and tab presses second, and Teardown drops everything. A replay takes
 * the whole screen down and builds it again, so pointers to sprites or windows must not be held
 * across ServeConfirmations.
 */
#include "screens/gallery/avg_memory_screen.h"

#include <memory>
#include <string>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "ui/parts/app_services.h"
#include "ui/parts/interface_picture.h"
#include "ui/parts/pattern_button.h"
#include "ui/screen_fade.h"
#include "runtime/frame_waits.h"
#include "scenario/player_keys.h"
#include "scene/transitions/scene_fades.h"
#include "screens/gallery/gallery_music.h"
#include "screens/gallery/gallery_pictures.h"
#include "screens/gallery/memory_picture_viewer.h"
#include "screens/gallery/scene_replay.h"

namespace {

constexpr char kWhitePicture[] = "pic/bg/w.pgx";
constexpr char kMusicFrame[] = "pic/parts/memory/bgmwin.pgx";
constexpr char kTabPicture[] = "pic/parts/memory/btn_memories.pgx";
constexpr char kReturnPicture[] = "pic/parts/memory/btn_memory_return.pgx";
constexpr int32_t kBackgroundKey = 0;
constexpr int32_t kFrameKey = 1;
constexpr int32_t kReturnKey = 2;
constexpr int32_t kWindowKey = 100;
constexpr int32_t kTabKey = 102;
// Can equal kWindowKey because the windows are off the root while the cover is up.
constexpr int32_t kCoverKey = 100;
constexpr int32_t kFadeMs = 700;
constexpr int32_t kWhiteFadeMs = 1200;
constexpr int32_t kMusicFadeMs = 300;
constexpr int32_t kReplayMusicFadeMs = 700;


void PlayGalleryMusic(int32_t fadeMs) {
    if (IGMusicMng* music = AppMusicMng()) (void)music->PlayFile(kGalleryMusicPath, 1, fadeMs, fadeMs, 0);  // best-effort
}

ref_ptr<GLibSpriteBg> WhitePage() {
    ref_ptr<GLibSpriteBg> page = NewSpriteBg();
    if (page) (void)page->SetImage(LoadInterfacePicture(kWhitePicture).Get());  // infallible
    return page;
}

// The part picks the cell of the button's own picture, the place the "%btn_common" layer of the
// menu picture that gives the position. The tabs take places 0 to 2 and the return button 3.
ref_ptr<GLibBasicButton> MenuButton(const char* picture, int32_t part, IGBg* menu, int32_t place) {
    ref_ptr<GLibBasicButton> button(new PatternButton(LoadInterfacePicture(picture).Get(), part, kButtonPush, false));
    const GRect at = RequiredLayerRect(menu, "%btn_common", place);
    button->SetPos(float(at.left), float(at.top));
    return button;
}

}  // namespace

// A virtual call from a destructor runs this class's Teardown, not an override in a derived class.
AVGMemoryScreen::~AVGMemoryScreen() { Teardown(); }

MemoryWindow* AVGMemoryScreen::WindowOf(int32_t tab) {
    switch (tab) {
        case kPictures: return pictures_.Get();
        case kScenes: return scenes_.Get();
        case kMusic: return music_.Get();
        default: return nullptr;
    }
}

void AVGMemoryScreen::Build(int32_t tab) {
    GLibRootJob* root = AppRootJob();
    if (!root) return;
    // A screen built twice shows only its new sprites.
    Teardown();
    ref_ptr<IGBg> menu = LoadInterfacePicture(kGalleryMenuPicture);
    background_ = WhitePage();
    frame_ = NewSpriteBg();
    ShowFrameFor(nullptr);
    for (int32_t i = 0; i < kTabs; ++i) tabs_[size_t(i)] = MenuButton(kTabPicture, i, menu.Get(), i);
    return_ = MenuButton(kReturnPicture, 0, menu.Get(), kTabs);
    pictures_ = ref_ptr<TeshMemoryCgWin>(new TeshMemoryCgWin);
    pictures_->Setup(player_);
    scenes_ = ref_ptr<TeshMemoryEventWin>(new TeshMemoryEventWin);
    scenes_->Setup(player_);
    music_ = ref_ptr<TeshMemoryBgmWin>(new TeshMemoryBgmWin);
    music_->Setup(player_.GetTableCDB());
    if (tab >= 0 && tab < kTabs) tabs_[size_t(tab)]->SetOn(true);
    // Kept as given, even outside 0 to 2; WindowOf then returns null and the frame is the part of
    // the menu picture.
    current_ = tab;
    ShowFrameFor(WindowOf(tab));

    PrepareFade();
    if (background_) (void)root->AddChild(background_.Get(), kBackgroundKey);  // infallible
    if (frame_) (void)root->AddChild(frame_.Get(), kFrameKey);  // infallible
    // The windows share one key and start hidden; the next loop shows the one whose tab is on.
    for (int32_t i = 0; i < kTabs; ++i) {
        (void)root->AddChild(WindowOf(i), kWindowKey);  // infallible
        WindowOf(i)->SetVisible(false);
    }
    for (int32_t i = 0; i < kTabs; ++i) {
        (void)root->AddChild(tabs_[size_t(i)].Get(), kTabKey);  // infallible
        if (tabs_[size_t(i)]->IsOn()) WindowOf(i)->SetVisible(true);
    }
    (void)root->AddChild(return_.Get(), kReturnKey);  // infallible
    CrossFadeScreen(kFadeMs);
}

void AVGMemoryScreen::ShowFrameFor(MemoryWindow* window) {
    if (!frame_) return;
    ref_ptr<IGBg> menu = LoadInterfacePicture(kGalleryMenuPicture);
    // The null test matters: Build passes null before music_ is made, and two null pointers would
    // compare equal and pick the music room's frame.
    if (window && window == music_.Get()) {
        const GRect at = RequiredLayerRect(menu.Get(), "%bgmwin");
        (void)frame_->SetImage(LoadInterfacePicture(kMusicFrame).Get());  // infallible
        frame_->SetPos(float(at.left), float(at.top));
    } else {
        const GRect part = RequiredLayerRect(menu.Get(), "win");
        (void)frame_->SetImageRect(menu.Get(), &part);  // infallible
        frame_->SetPos(float(part.left), float(part.top));
    }
}

void AVGMemoryScreen::Run() {
    PlayGalleryMusic(kMusicFadeMs);
    PumpFrame();
    IGInput* input = AppInput();
    while (!WentDown(input, kPlayerCancel)) {
        // Push buttons turn on as the press begins: the gallery is left at the press.
        if (return_ && return_->IsOn()) break;
        if (ServeConfirmations()) SwitchTabs();
        PumpFrame();
    }
    if (return_) return_->SetOn(false);
    PrepareFade();
    PrepareFade();
    Teardown();
    CrossFadeScreen(kFadeMs);
}

// Handles at most one confirmation per call, scenes before pictures. It also returns true when
// nothing was confirmed, so that the tabs are served.
bool AVGMemoryScreen::ServeConfirmations() {
    int32_t id = -1;
    if (scenes_ && scenes_->GetConfirmed(&id)) {
        const std::vector<EventEntry>& entries = scenes_->GetEntries();
        // ReplayEvent tears the windows down, so entries must not be used after it; the number is
        // passed by value. An unread scene or an id out of range is dropped without a replay.
        if (id >= 0 && size_t(id) < entries.size() && entries[size_t(id)].read) ReplayEvent(entries[size_t(id)].number);
        return true;
    }
    if (pictures_ && pictures_->GetConfirmed(&id)) {
        const std::vector<CgGroup>& groups = pictures_->GetGroups();
        if (id < 0 || size_t(id) >= groups.size() || !groups[size_t(id)].AnySeen()) return false;
        RunPictureViewer(player_, groups[size_t(id)], *pictures_);
    }
    return true;
}

void AVGMemoryScreen::SwitchTabs() {
    const int32_t before = current_;
    // Both only for this switch: the windows of a torn-down screen are never kept.
    MemoryWindow* opening = nullptr;
    MemoryWindow* closing = nullptr;
    // A pressed tab becomes the current one and turns the others off. With pictures on and music
    // pressed, current_ goes from 0 to 2, opening is the music window, tab 0 is turned off and
    // closing is the picture window.
    for (int32_t i = 0; i < kTabs; ++i) {
        if (!tabs_[size_t(i)] || !(tabs_[size_t(i)]->GetState() & kButtonPressBegan)) continue;
        current_ = i;
        for (int32_t j = 0; j < kTabs; ++j) {
            if (j == i) {
                opening = WindowOf(i);
            } else if (tabs_[size_t(j)]->IsOn()) {
                tabs_[size_t(j)]->SetOn(false);
                closing = WindowOf(j);
            }
        }
        if (closing && closing != opening) break;
    }
    if (current_ == before) return;

    GLibRootJob* root = AppRootJob();
    // Holds a reference to the focused job through the fade and gives the focus back once the tabs
    // are unlocked.
    ref_ptr<GLibJob> focus(root ? root->GetFocus() : nullptr);
    // The tabs are locked until the cross-fade call returns, so a press during it does not start
    // another switch.
    for (auto& tab : tabs_) (void)tab->LockInput(true);  // infallible
    PrepareFade();
    if (opening) opening->SetVisible(true);
    if (closing) closing->SetVisible(false);
    ShowFrameFor(opening);
    CrossFadeScreen(kFadeMs);
    for (auto& tab : tabs_) (void)tab->LockInput(false);  // infallible
    PumpFrame();
    if (root) (void)root->SetFocus(focus.Get());  // infallible
}

void AVGMemoryScreen::ReplayEvent(int32_t number) {
    const std::string label =
        player_.GetTableCDB()->GetStringData(FormatToString("/event/%d/label", int(number)).c_str())->GetString();
    PrepareFade();
    // Teardown leaves current_ alone, so the Build below reopens the tab that the replay was
    // started from.
    Teardown();
    IGMusicMng* music = AppMusicMng();
    if (music && music->IsPlaying()) (void)music->Stop(kFadeMs);  // best-effort
    CrossFadeScreen(kFadeMs);

    // The game makes the replay: the director and toolbar of a run are its own.
    const ref_ptr<IGSceneReplayMaker> maker = FindInstance<IGSceneReplayMaker>(kInstanceSceneReplayMaker);
    // Without a maker there is no replay; the white cover still fades in and the gallery is built
    // again.
    const std::unique_ptr<SceneReplay> replay = maker ? maker->MakeReplay(player_) : nullptr;
    if (replay) replay->Run(label);

    PrepareFade();
    ref_ptr<GLibSpriteBg> cover = WhitePage();
    if (GLibRootJob* root = AppRootJob(); root && cover) (void)root->AddChild(cover.Get(), kCoverKey);  // infallible
    CrossFadeScreen(kWhiteFadeMs);
    PrepareFade();
    if (cover) (void)cover->Detach();  // infallible
    // The replay object is kept through the cover's fade and stopped just before the gallery is
    // rebuilt.
    if (replay) replay->Stop();
    Build(current_);
    PumpFrame();
    CrossFadeScreen(kFadeMs);
    PlayGalleryMusic(kReplayMusicFadeMs);
}

// Each reference is emptied once its sprite is detached, so a repeated call does nothing. Build,
// Run, ReplayEvent and the destructor can each call it whatever the others did before.
void AVGMemoryScreen::Teardown() {
    const auto takeOff = [](auto& sprite) {
        if (sprite) (void)sprite->Detach();  // infallible
        sprite = {};
    };
    takeOff(return_);
    for (auto& tab : tabs_) takeOff(tab);
    takeOff(scenes_);
    takeOff(pictures_);
    takeOff(music_);
    takeOff(frame_);
    takeOff(background_);
}
