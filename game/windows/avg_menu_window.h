#pragma once
#include <cstdint>
#include <vector>

#include "director/director/glib_sc_window.h"
#include "foundation/ref_ptr.h"
#include "scene/widgets/glib_basic_button.h"

class IGScPlayer;

// The game's choice menu: one button per shown item of the menu node, stacked in the
// middle of the screen, faded in on "open" (500 ms) and out on "close" (1.5 s). The first
// button turned on decides: its item number goes to the node's long "result/id". Input is
// locked while a command runs and while the player runs a request (a system menu or a
// screen opened over the choice).
class AVG_MenuWindow : public GLibScMenuWindow {
public:
    static constexpr int32_t kOpenMs = 500;
    static constexpr int32_t kCloseMs = 1500;
    static constexpr int32_t kMinTextWidth = 400;
    static constexpr int32_t kCentreX = 400;
    static constexpr int32_t kCentreY = 240;
    static constexpr int32_t kPitch = 60;

    // The player whose requests lock the input (not owned; null: never locked by one).
    explicit AVG_MenuWindow(IGScPlayer* player);

    // Builds the items from "menu_info/order" and "menu_item/<id>" ("text", "default",
    // "show": 0 hidden, 1 shown, 2 shown disabled); not decided afterwards.
    [[nodiscard]] GResult SetMenu(IGCDBNode* menu) override;
    bool IsDecided() override { return decided_; }

    // The first default item gets the focus once the items can take it: shown, composed
    // and open to input, after the opening fade.
    void OnAttach() override;
    void Animate(int32_t elapsedMs) override;

    struct Item {
        bool isDefault;
        ref_ptr<GLibBasicButton> button;
        int32_t id;
    };
    const std::vector<Item>& GetItems() const { return items_; }

private:
    void ClearItems();
    // Every item placed in the column, shown or hidden, at the alpha.
    void ShowItems(bool visible, uint8_t alpha);
    // The first button turned on decides.
    void FindChoice();
    void FocusDefaultItem();

    IGScPlayer* player_;
    bool decided_ = false;
    bool focusDefault_ = false;
    std::vector<Item> items_;
};
