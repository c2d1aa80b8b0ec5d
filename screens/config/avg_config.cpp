/*
 * Runs the settings screen as a modal loop over a set of pages. Run has the player keep the
 * current settings, lays the screen out and attaches it to the root job, and RunLoop then
 * alternates between Poll and a pumped frame until the player leaves. Parts write their keys as
 * they are changed, so leaving only has to tell the player to apply the settings or to restore
 * them. Pages must be added before Run, because it lays out and shows only those already there.
 */
#include "screens/config/avg_config.h"

#include "foundation/error_report.h"
#include "ui/dialogs/ask_yes_no.h"
#include "ui/parts/app_services.h"
#include "ui/parts/interface_picture.h"
#include "ui/parts/pattern_button.h"
#include "ui/screen_fade.h"
#include "platform/virtual_keys.h"
#include "runtime/frame_waits.h"
#include "scene/transitions/scene_fades.h"
#include "screens/config/config_texts.h"

namespace {

constexpr const char* kWindowPicture = "pic/parts/config/cfg_window.pgx";
constexpr int32_t kDefaultPart = 6;
constexpr int32_t kOkPart = 2;
constexpr int32_t kCancelPart = 3;
// Larger keys draw on top, so a page, with any menu opened on it, covers the buttons and tabs.
constexpr int32_t kButtonKey = 10;
constexpr int32_t kPageKey = 20;
constexpr int32_t kScreenKey = 1000;
constexpr int32_t kQuestionKey = 100000;
constexpr int32_t kPageFadeMs = 120;
constexpr int32_t kLeaveFadeMs = 500;

ref_ptr<GLibBasicButton> ScreenButton(IGBg* picture, int32_t part) {
    return ref_ptr<GLibBasicButton>(new PatternButton(picture, part, kButtonMomentary, true));
}

GPoint LayerPos(IGBg* picture, const char* layer, int32_t index) {
    const GRect rect = RequiredLayerRect(picture, layer, index);
    return GPoint{rect.left, rect.top};
}

// Settings that cannot be applied stay as they were; the log says why nothing changed.
void ApplySettings(IGScPlayer& player, bool revert) {
    // A failure is only logged, so the screen still closes in the usual way.
    if (GFailed(player.ApplyConfig(revert))) GetSystemLog().Print("config: the settings cannot be applied");
}

}  // namespace

AvgConfig::AvgConfig(IGScPlayer* player) : player_(player), screen_(new GLibSpriteBg) {
    ref_ptr<IGBg> buttons = LoadInterfacePicture(kCommonButtonsPicture);
    default_ = ScreenButton(buttons.Get(), kDefaultPart);
    ok_ = ScreenButton(buttons.Get(), kOkPart);
    cancel_ = ScreenButton(buttons.Get(), kCancelPart);
    for (GLibBasicButton* button : {default_.Get(), ok_.Get(), cancel_.Get()})
        (void)screen_->AddChild(button, kButtonKey);  // infallible
}

// Run detaches the screen on its normal way out; this covers an exception that unwound through
// Run, which would otherwise leave the screen attached to the root.
AvgConfig::~AvgConfig() {
    if (screen_->HasParent()) (void)screen_->Detach();  // infallible
}

// Pages already added get the grid here and later ones get it in AddPage, so the two calls may
// come in either order.
void AvgConfig::SetGrid(const ConfigGrid& grid) {
    grid_ = grid;
    for (auto& [index, entry] : pages_) entry.second->SetGrid(grid);
}

// The page must not be null. Its index also selects the tab's "%page" rectangle in Layout, so
// pages with tabs have to be added in the order of the window picture's rectangles.
int32_t AvgConfig::AddPage(AvgConfigPage* page, GLibUIButton* tab) {
    page->SetGrid(grid_);
    if (tab) (void)screen_->AddChild(tab, kButtonKey);  // infallible
    int32_t index = 0;
    while (pages_.count(index)) ++index;
    pages_[index] = {ref_ptr<GLibUIButton>(tab), ref_ptr<AvgConfigPage>(page)};
    return index;
}

AvgConfigPage* AvgConfig::GetPage(int32_t index) {
    const auto it = pages_.find(index);
    return it == pages_.end() ? nullptr : it->second.second.Get();
}

// Positions come from named rectangles in the window picture, so moving a button or tab is a
// change to the picture, not to this code. All pages share the one "%text" corner, as only one is
// meant to show at a time.
void AvgConfig::Layout(int32_t pageWidth, int32_t pageHeight) {
    ref_ptr<IGBg> window = LoadInterfacePicture(kWindowPicture);
    if (window) (void)screen_->SetImage(window.Get());  // infallible
    screen_->SetPos(0, 0);
    const GPoint text = LayerPos(window.Get(), "%text", 0);
    for (auto& [index, entry] : pages_) {
        entry.second->SetSize(pageWidth, pageHeight);
        entry.second->SetPos(float(text.x), float(text.y));
        if (entry.first) {
            const GPoint tab = LayerPos(window.Get(), "%page", index);
            entry.first->SetPos(float(tab.x), float(tab.y));
        }
    }
    const std::pair<GLibBasicButton*, const char*> buttons[] = {
        {default_.Get(), "%default"}, {ok_.Get(), "%ok"}, {cancel_.Get(), "%cancel"}};
    for (const auto& [button, layer] : buttons) {
        const GPoint at = LayerPos(window.Get(), layer, 0);
        button->SetPos(float(at.x), float(at.y));
    }
}

void AvgConfig::Run(int32_t pageIndex) {
    GLibRootJob* root = AppRootJob();
    if (!pages_.count(pageIndex) || !root || !player_) return;
    // Without the settings kept on entry a Cancel could not bring them back.
    if (GFailed(player_->StoreScreenMode())) {
        GetSystemLog().Print("config: the settings cannot be kept, so the settings screen does not open");
        return;
    }
    // The page area is the whole grid: 3 columns of 100 by 10 rows of 30 give 300 by 300.
    Layout(grid_.columnWidth * grid_.columns, grid_.rowHeight * grid_.rows);
    PrepareFade();
    (void)root->AddChild(screen_.Get(), kScreenKey);  // infallible
    // Leaving the program from here keeps what the player set so far: the quit passes
    // through without applying or restoring anything.
    RunLoop(pageIndex);
    PrepareFade();
    (void)screen_->Detach();  // infallible
    CrossFadeScreen(kLeaveFadeMs);
}

void AvgConfig::RunLoop(int32_t start) {
    int32_t wanted = start;
    Leave leave = Leave::kStay;
    current_ = -1;
    while (leave == Leave::kStay) {
        // Poll only notes the wanted page; the swap waits for the next pass, so no page is
        // detached while Poll is still working with it.
        if (wanted != current_) SwitchTo(wanted);
        leave = Poll(&wanted);
        if (leave == Leave::kStay) PumpFrame();
    }
    // Both ways out end here, before Run takes the screen down; only kRestore asks for the kept
    // settings back.
    ApplySettings(*player_, leave == Leave::kRestore);
}

// The index is not checked here: Run has verified the starting page, and Poll picks only from the
// pages that exist.
void AvgConfig::SwitchTo(int32_t wanted) {
    AvgConfigPage* page = GetPage(wanted);
    // Parts are placed before the page is attached, so the fade shows them in position and a grid
    // changed since the last visit takes effect.
    page->LayoutParts();
    PrepareFade();
    if (AvgConfigPage* shown = GetPage(current_)) (void)shown->Detach();  // infallible
    (void)screen_->AddChild(page, kPageKey);  // infallible
    for (auto& [index, entry] : pages_)
        if (entry.first) entry.first->SetOn(index == wanted);
    CrossFadeScreen(kPageFadeMs);
    current_ = wanted;
}

AvgConfig::Leave AvgConfig::Poll(int32_t* wanted) {
    AvgConfigPage* page = GetPage(current_);
    bool anyOpen = false;
    // This runs first because the key check below needs anyOpen. The returned name is not needed:
    // pages that react to a change do so in their own override.
    page->CheckChanges(&anyOpen);
    if (default_->IsOn()) {
        // Only the page being shown is reset; the others keep their values.
        if (AskYesNo(config_text::kResetQuestion, 0, kQuestionKey, nullptr)) page->ResetToDefaults();
    } else if (ok_->IsOn()) {
        return Leave::kKeep;
    } else if (cancel_->IsOn()) {
        return Leave::kRestore;
    }
    IGInput* input = AppInput();
    // A list counts as open through the frame after its menu closes, so the Escape or right click
    // that cancels a menu does not also leave the screen.
    if (!anyOpen && (WentDown(input, win::VK_ESCAPE) || WentDown(input, win::VK_RBUTTON))) return Leave::kRestore;
    for (auto& [index, entry] : pages_)
        if (entry.first && entry.first->GetState() & kButtonPressBegan && index != current_) *wanted = index;
    return Leave::kStay;
}
