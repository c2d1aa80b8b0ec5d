/*
 * Builds, places and runs one pop-up menu for both entry points; Column decides the labels, the
 * extra sound item and the position. RunMenu fills the menu, lays it out to learn its size, opens
 * it and pumps frames until there is an answer. Act then turns the chosen id into a player request
 * or a window close. Nothing is carried out here directly, since both ways only post a message for
 * later.
 */
#include "game/menus/system_menus.h"

#include <cstring>

#include "foundation/glib_if_singleton.h"
#include "ui/menus/avg_common_menu.h"
#include "ui/parts/app_services.h"
#include "ui/parts/interface_picture.h"
#include "platform/message_pump.h"
#include "platform/platform.h"
#include "platform/window_messages.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_app_manager.h"
#include "runtime/ig_window.h"
#include "scenario/ig_sc_player.h"

namespace {

constexpr int32_t kMenuKey = 1000;
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr const char* kToolbarLayout = "pic/parts/toolbar/toolbar.pgx";

enum class Column { kToolbar, kPointer };

// The ids tie AddItems to Act. A new item needs a case in RequestOf too, or choosing it merely
// closes the menu.
enum ItemId : int32_t {
    kReturn = 0,
    kConfig = 1,
    kVolume = 2,
    kHideWindow = 3,
    kSkip = 4,
    kEndGame = 5,
    kSave = 6,
    kLoad = 7,
    kClose = 99,
};

// The labels, as Shift-JIS bytes.
constexpr const char* kReturnToTitle = "\x83\x5E\x83\x43\x83\x67\x83\x8B\x82\xD6\x96\xDF\x82\xE9";  // タイトルへ戻る
constexpr const char* kEndReplay = "\x89\xF1\x91\x7A\x82\xF0\x8F\x49\x97\xB9\x82\xB7\x82\xE9";  // 回想を終了する
constexpr const char* kSettings = "\x90\xDD\x92\xE8";                                            // 設定
constexpr const char* kGameSettings = "\x83\x51\x81\x5B\x83\x80\x90\xDD\x92\xE8";                // ゲーム設定
constexpr const char* kSoundSettings = "\x83\x54\x83\x45\x83\x93\x83\x68\x90\xDD\x92\xE8";       // サウンド設定
constexpr const char* kHide = "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xF0\x8F\xC1\x82\xB7";  // ウィンドウを消す
constexpr const char* kSkipToChoice =
    "\x8E\x9F\x82\xCC\x91\x49\x91\xF0\x8E\x88\x82\xDC\x82\xC5\x90\x69\x82\xDE";                  // 次の選択肢まで進む
constexpr const char* kEnd = "\x83\x51\x81\x5B\x83\x80\x82\xF0\x8F\x49\x97\xB9\x82\xB7\x82\xE9";  // ゲームを終了する
constexpr const char* kSaveLabel = "\x83\x5A\x81\x5B\x83\x75";                                   // セーブ
constexpr const char* kLoadLabel = "\x83\x8D\x81\x5B\x83\x68";                                   // ロード
constexpr const char* kCloseLabel = "\x95\xC2\x82\xB6\x82\xE9";                                  // 閉じる

// The order of the calls is the order of the items. In a replay the first item keeps the id
// kReturn and so the same request; only its label changes.
void AddItems(AvgCommonMenu& menu, Column column, bool memory) {
    menu.AddItem(kReturn, memory ? kEndReplay : kReturnToTitle);
    menu.AddItem(kConfig, column == Column::kToolbar ? kSettings : kGameSettings);
    if (column == Column::kPointer) menu.AddItem(kVolume, kSoundSettings);
    menu.AddItem(kHideWindow, kHide);
    menu.AddItem(kSkip, kSkipToChoice);
    menu.AddItem(kEndGame, kEnd);
    if (!memory) {
        menu.AddItem(kSave, kSaveLabel);
        menu.AddItem(kLoad, kLoadLabel);
    }
    menu.AddItem(kClose, kCloseLabel);
}

// Null means there is nothing to post: kClose ends here, and kEndGame is handled by Act before it
// asks.
const char* RequestOf(int32_t id) {
    switch (id) {
    case kReturn: return "return";
    case kConfig: return "config";
    case kVolume: return "volume";
    case kHideWindow: return "win_hide";
    case kSkip: return "skip_to_menu";
    case kSave: return "save";
    case kLoad: return "load";
    default: return nullptr;
    }
}

// The main window hears its close message in the next frame, and the application asks
// its quit confirmation when it is set to.
void CloseMainWindow() {
    IGWindow* window = GLibIfSingleton<IGWindow>::GetInstance(kInstanceWindow);
    if (window && window->GetHwnd()) platform::GetPlatform().GetPump().Post(window->GetHwnd(), win::WM_CLOSE, 0, 0);
}

// Without a player only kEndGame still has an effect.
void Act(int32_t id, IGScPlayer* player) {
    if (id == kEndGame) {
        CloseMainWindow();
    } else if (const char* request = RequestOf(id); request && player) {
        (void)player->PostRequest(request, nullptr);  // infallible
    }
}

// Where the toolbar stands: at the top for "top" (or "up", which the toolbar itself
// reads), at the bottom otherwise, as by default.
bool ToolbarAtTop(IGScPlayer* player) {
    IGCDBNode* global = player ? player->GetGlobalCDB() : nullptr;
    IGCDBData* data = global ? global->FindData("/config/screen/toolbar_position") : nullptr;
    // A missing entry, one of another type or a null string all become "", which puts the toolbar
    // at the bottom.
    auto* text = dynamic_cast<IGCDBDataString*>(data);
    const char* position = text && text->GetString() ? text->GetString() : "";
    return std::strcmp(position, "top") == 0 || std::strcmp(position, "up") == 0;
}

// The menu's left edge lines up with the bar's. At the top it hangs from the bar's lower edge; at
// the bottom it stands on the upper one, so a bar at y 570 and a menu 200 high give y 370.
GPoint ToolbarMenuPos(IGScPlayer* player, const GSize& size) {
    ref_ptr<IGBg> layout = LoadInterfacePicture(kToolbarLayout);
    if (ToolbarAtTop(player)) {
        const GRect bar = RequiredLayerRect(layout.Get(), "%bar", 1);
        return GPoint{bar.left, bar.bottom};
    }
    const GRect bar = RequiredLayerRect(layout.Get(), "%bar", 0);
    return GPoint{bar.left, bar.top - size.height};
}

// Each axis is handled alone: where the menu would reach the screen's right or lower edge, it is
// pushed back to end there. A menu 200 wide with the pointer at x 700 would end at 900, so it
// starts at 600. Without an input object the pointer counts as (0, 0).
GPoint PointerMenuPos(const GSize& size) {
    IGInput* input = AppInput();
    const GPoint pointer = input ? *input->GetMousePos() : GPoint{};
    return GPoint{pointer.x + size.width < kScreenWidth ? pointer.x : kScreenWidth - size.width,
                  pointer.y + size.height < kScreenHeight ? pointer.y : kScreenHeight - size.height};
}

void RunMenu(Column column, IGScPlayer* player) {
    GLibRootJob* root = AppRootJob();
    if (!root || !GetCurrentApp()) return;
    // Read once, before the items are added; a null player counts as no replay.
    const bool memory = player && player->GetFlag("%memory%") != 0;
    ref_ptr<AvgCommonMenu> menu(new AvgCommonMenu);
    AddItems(*menu, column, memory);
    (void)root->AddChild(menu.Get(), kMenuKey);  // infallible
    // The size is valid only after the layout, and both position functions need it.
    menu->Layout();
    const GSize size = menu->GetSize();
    const GPoint at = column == Column::kToolbar ? ToolbarMenuPos(player, size) : PointerMenuPos(size);
    menu->SetPos(float(at.x), float(at.y));
    menu->RunCommandToEnd("open");
    while (menu->GetSelected() == AvgCommonMenu::kNone && !menu->IsCancelled()) PumpFrame();
    // A cancel wins over a selection made in the same frame.
    const int32_t choice = menu->IsCancelled() ? AvgCommonMenu::kNone : menu->GetSelected();
    (void)menu->SetCommand("close");  // infallible
    // The choice is posted before the closing frames are pumped, so it does not wait for the fade.
    Act(choice, player);
    while (menu->IsBusy()) PumpFrame();
    (void)menu->Detach();  // infallible
}

}  // namespace

void RunToolbarSystemMenu(IGScPlayer* player) { RunMenu(Column::kToolbar, player); }

void RunSystemMenu(IGScPlayer* player) { RunMenu(Column::kPointer, player); }
