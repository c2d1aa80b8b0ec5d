/*
 * Assembles one page from the screen picture's layers: a toggle button, a slot list and, for the
 * unnumbered pages outside save mode, a slider with two step buttons. The constructor adds them
 * all to the shared background, with everything but the page button hidden. Show then switches
 * list and scroll controls together and keeps the page button in step. Each call touches this page
 * alone, so the caller has to hide the old page as well as show the new one.
 */
#include "screens/save/save_load_page.h"

#include <string>
#include <vector>

#include "foundation/error_report.h"
#include "ui/parts/avg_pattern_sprite.h"
#include "ui/parts/interface_picture.h"
#include "scene/sprites/glib_sprite_pattern.h"

namespace {

constexpr const char* kPageButtons = "pic/parts/save/btn_page.pgx";
constexpr const char* kScrollTrack = "pic/parts/save/scr_bar.pgx";
constexpr const char* kScrollThumb = "pic/parts/save/scr_pick.pgx";
constexpr const char* kScrollUp = "pic/parts/save/scr_up.pgx";
constexpr const char* kScrollDown = "pic/parts/save/scr_down.pgx";
constexpr int32_t kHistoryPage = 5;
constexpr int32_t kScrollMargin = 14;
// Rows moved by one press: passed negated for the up button and as it is for the down button.
constexpr int32_t kScrollStepRows = 3;
constexpr int32_t kTrackCells[GLibSpritePattern::kIndexCount] = {0, 1, 0, 1, -1, -1};
constexpr int32_t kThumbCells[GLibSpritePattern::kIndexCount] = {0, 1, 2, 3, -1, -1};

// File numbers start at 1 and run on across pages. With eight slots to a page, page 2 gives 2 * 8
// + 1 = 17 up to 24, so data017.sav to data024.sav. Changing the slots per page would therefore
// move existing saves to other pages.
std::vector<std::string> SlotFiles(int32_t page) {
    std::vector<std::string> files;
    for (int32_t i = 1; i <= SaveLoadPage::kSlotsPerPage; ++i)
        files.push_back(FormatToString("save/data%03d.sav", page * SaveLoadPage::kSlotsPerPage + i));
    return files;
}

void PlaceAt(GLibSprite* sprite, const GRect& rect) { sprite->SetPos(float(rect.left), float(rect.top)); }

// Made hidden, as the list is, so that nothing of a page appears before its first Show(true). The
// caller still has to add the button to the background.
ref_ptr<GLibBasicButton> ScrollButton(const char* picture, const GRect& at) {
    ref_ptr<IGBg> image = LoadInterfacePicture(picture);
    ref_ptr<AvgPatternSprite> face(new AvgPatternSprite(image.Get(), 0, true));
    ref_ptr<GLibBasicButton> button(new GLibBasicButton(face.Get(), kButtonMomentary, true));
    PlaceAt(button.Get(), at);
    button->SetVisible(false);
    return button;
}

}  // namespace

SaveLoadPage::SaveLoadPage(GLibSprite* background, IGBg* screenPicture, int32_t page, bool saveMode,
                           IGScPlayer* player) {
    ref_ptr<IGBg> buttons = LoadInterfacePicture(kPageButtons);
    // A toggle, unlike the momentary scroll buttons, because it has to stay on while its page is
    // shown.
    button = ref_ptr<PatternButton>(new PatternButton(buttons.Get(), page, kButtonToggle, true));
    PlaceAt(button.Get(), RequiredLayerRect(screenPicture, "%page", page));
    (void)background->AddChild(button.Get(), 0);  // infallible

    // Pages 0 to 4 hand the list a fixed set of file names; later pages pass only a name, 5 giving
    // "history" and any other "autosave".
    const bool numbered = page < kNumberedPages;
    if (numbered) list = ref_ptr<AVGSaveDataList>(new AVGSaveDataList(player, SlotFiles(page), page));
    else list = ref_ptr<AVGSaveDataList>(new AVGSaveDataList(player, page == kHistoryPage ? "history" : "autosave"));
    const GRect area = RequiredLayerRect(screenPicture, "%list");
    list->SetSize(area.Width(), area.Height());
    PlaceAt(list.Get(), area);
    list->SetSaveMode(saveMode);
    (void)list->SetScrollMargin(kScrollMargin);  // infallible
    (void)list->SetScrollAxes(false, !numbered);  // infallible
    // Left goes to the nearest sprite on the left, Right to the nearest one below (the
    // scroll bar or the close button); Up and Down stay inside the list.
    FocusLinks links;
    links.left = FocusLink::kPressed;
    links.right = FocusLink::kDown;
    links.up = FocusLink::kNone;
    links.down = FocusLink::kNone;
    (void)list->SetFocusLinks(&links);  // infallible
    list->SetVisible(false);
    (void)background->AddChild(list.Get(), 0);  // infallible
    // Here scrollBar, scrollUp and scrollDown stay null, which Show allows for. In save mode this
    // holds for the unnumbered pages too.
    if (numbered || saveMode) return;

    ref_ptr<IGBg> track = LoadInterfacePicture(kScrollTrack);
    ref_ptr<IGBg> thumb = LoadInterfacePicture(kScrollThumb);
    ref_ptr<GLibSpritePatternEx> trackSprite(new GLibSpritePatternEx(track.Get(), 0, kTrackCells, true));
    ref_ptr<GLibSpritePatternEx> thumbSprite(new GLibSpritePatternEx(thumb.Get(), 0, kThumbCells, true));
    scrollBar = ref_ptr<GLibBasicSlider>(new GLibBasicSlider(trackSprite.Get(), thumbSprite.Get(), false));
    const GRect bar = RequiredLayerRect(screenPicture, "%scroll");
    scrollBar->SetSize(bar.Width(), bar.Height());
    PlaceAt(scrollBar.Get(), bar);
    scrollBar->SetRangeY(100.0f, 0.0f, 0.0f);
    scrollBar->SetVisible(false);
    (void)background->AddChild(scrollBar.Get(), 0);  // infallible
    (void)list->SetScrollBar(scrollBar.Get(), true);  // infallible
    // The layer is given in screen picture coordinates, the move rectangle relative to the bar.
    // With the bar's left at 600 and the layer's at 605, the travel starts at 5; without the
    // subtraction it would be offset by the bar's own position.
    GRect travel = RequiredLayerRect(screenPicture, "%slid");
    travel = GRect{travel.left - bar.left, travel.top - bar.top, travel.right - bar.left, travel.bottom - bar.top};
    scrollBar->SetMoveRect(&travel);
    FocusLinks barLinks;
    // Leads the focus back from the bar to this page's list, so the list must exist before the
    // links are made.
    barLinks.left = FocusLink::To(list.Get());
    barLinks.right = FocusLink::kPressed;
    barLinks.up = FocusLink::kNone;
    barLinks.down = FocusLink::kNone;
    (void)scrollBar->SetFocusLinks(&barLinks);  // infallible

    scrollUp = ScrollButton(kScrollUp, RequiredLayerRect(screenPicture, "%up"));
    scrollDown = ScrollButton(kScrollDown, RequiredLayerRect(screenPicture, "%down"));
    (void)background->AddChild(scrollUp.Get(), 0);  // infallible
    (void)background->AddChild(scrollDown.Get(), 0);  // infallible
    (void)list->SetScrollButtons(scrollUp.Get(), -kScrollStepRows, 0, 0);  // infallible
    (void)list->SetScrollButtons(scrollDown.Get(), kScrollStepRows, 0, 0);  // infallible
}

void SaveLoadPage::Show(bool shown) {
    if (shown) {
        // Order first, selection second: the newest save is selected in the restored order. Hiding
        // skips both and leaves the list as it was.
        list->RestoreOrder();
        list->SelectNewest();
    }
    // The casts give the list one element type, and the null check passes over scroll controls
    // this page never got.
    for (GLibSprite* part : {static_cast<GLibSprite*>(list.Get()), static_cast<GLibSprite*>(scrollBar.Get()),
                             static_cast<GLibSprite*>(scrollUp.Get()), static_cast<GLibSprite*>(scrollDown.Get())})
        if (part) part->SetVisible(shown);
    // Hiding does the reverse: the button goes off and takes input again, so the page can be
    // chosen once more.
    button->SetOn(shown);
    (void)button->LockInput(shown);  // infallible
}
