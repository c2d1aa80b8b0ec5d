/*
 * Turns a menu node into a column of buttons and reports the one the player turns on. SetMenu
 * rebuilds the items and clears the decision, OnAttach arms the default focus, and Animate does
 * the rest frame by frame. Focus and choice are handled only in frames without a command, so
 * nothing can be decided during a fade. The choice is written back to the same node that SetMenu
 * was given.
 */
#include "game/windows/avg_menu_window.h"

#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "game/windows/avg_basic_button.h"
#include "game/windows/tesh_menu_parts.h"
#include "scenario/cdb_read.h"
#include "scenario/ig_sc_player.h"

namespace {

using ChoiceButton = AvgBasicButton<kSystemSoundFocus, kSystemSoundPress>;

// 255 (1 - ((t - d) / d)^2), truncated: a fade-in that slows towards its end.
uint8_t FadeInAlpha(int64_t t, int64_t d) { return uint8_t(255 * (d * d - (t - d) * (t - d)) / (d * d)); }
// 255 ((t - d) / d)^2, truncated: a fade-out that slows towards 0.
uint8_t FadeOutAlpha(int64_t t, int64_t d) { return uint8_t(255 * (t - d) * (t - d) / (d * d)); }

}  // namespace

AVG_MenuWindow::AVG_MenuWindow(IGScPlayer* player) : player_(player) {}

void AVG_MenuWindow::ClearItems() {
    // Detached first, because clearing the vector only drops this window's own references and does
    // not take the buttons out of its children.
    for (Item& item : items_) (void)item.button->Detach();  // infallible
    items_.clear();
}

GResult AVG_MenuWindow::SetMenu(IGCDBNode* menu) {
    ClearItems();
    menu_ = ref_ptr<IGCDBNode>(menu);
    decided_ = false;
    IGCDBData* found = menu ? menu->FindData("menu_info/order") : nullptr;
    // A menu without an order array is not an error: it leaves an empty, undecided menu.
    if (!found || found->GetType() != kCDBLongArray) return kGOk;
    auto* order = static_cast<IGCDBDataLongArray*>(found);
    for (uint32_t i = 0; i < order->GetCount(); ++i) {
        const int32_t id = order->GetAt(int32_t(i));
        const std::string item = FormatToString("menu_item/%d/", id);
        const int32_t show = FindCDBLong(menu, (item + "show").c_str());
        if (show == 0) continue;
        const std::string text = FindCDBString(menu, (item + "text").c_str());
        // The position counts only the items kept so far, so hidden ones leave no gap: ids 7, 8
        // and 9 with 8 hidden get positions 0 and 1.
        ref_ptr<GLibBasicButton> button(
            new ChoiceButton(new TeshMenuParts(int32_t(items_.size()), text.c_str(), kMinTextWidth), kButtonPush, false));
        button->SetVisible(false);
        const FocusLinks nearestInEachDirection;
        (void)button->SetFocusLinks(&nearestInEachDirection);  // infallible
        if (show == 2) (void)button->Enable(false);  // infallible
        items_.push_back({FindCDBLong(menu, (item + "default").c_str()) != 0, button, id});
        (void)AddChild(button.Get(), 0);  // infallible
    }
    return kGOk;
}

void AVG_MenuWindow::OnAttach() { focusDefault_ = true; }

void AVG_MenuWindow::FocusDefaultItem() {
    if (!focusDefault_) return;
    Item* first = nullptr;
    for (Item& item : items_) {
        // The player got there first (the pointer rests on an item).
        if (item.button->HasFocus()) {
            focusDefault_ = false;
            return;
        }
        if (!first && item.isDefault) first = &item;
    }
    if (!first) {
        focusDefault_ = false;
        return;
    }
    (void)first->button->SetFocus();  // infallible
    // Stays armed until the focus is really taken. Animate changes the input lock only at its end,
    // so the first idle frame still runs under the lock of the opening fade, and a later frame can
    // try again.
    focusDefault_ = !first->button->HasFocus();
}

void AVG_MenuWindow::ShowItems(bool visible, uint8_t alpha) {
    const int32_t count = int32_t(items_.size());
    for (int32_t k = 0; k < count; ++k) {
        GLibBasicButton& button = *items_[size_t(k)].button;
        button.SetVisible(visible);
        // Centres the column on kCentreY with half a pitch per item: three items start at 240 - 90
        // = 150 and follow at 210 and 270.
        button.SetPos(float(kCentreX - button.GetSize().width / 2), float(kCentreY - kPitch / 2 * count + kPitch * k), 0);
        button.SetAlpha(alpha);
    }
}

void AVG_MenuWindow::FindChoice() {
    for (Item& item : items_) {
        // Items are checked in menu order, so the upper one wins if two are on in the same frame.
        if (!item.button->IsOn()) continue;
        decided_ = true;
        if (menu_) (void)menu_->GetLongData("result/id")->SetValue(item.id);  // infallible
        return;
    }
}

void AVG_MenuWindow::Animate(int32_t elapsedMs) {
    const std::string command = GetCommand();
    bool lock = true;
    if (command == "open") {
        // Halfway, at 250 ms, the alpha is 191. The curve falls again after its end, reaching 0 at
        // twice the duration, so from kOpenMs on 255 is given directly.
        ShowItems(true, elapsedMs < kOpenMs ? FadeInAlpha(elapsedMs, kOpenMs) : 255);
        if (elapsedMs >= kOpenMs) EndCommand();
    } else if (command == "close") {
        const bool fading = elapsedMs < kCloseMs;
        ShowItems(fading, fading ? FadeOutAlpha(elapsedMs, kCloseMs) : 0);
        if (!fading) EndCommand();
    } else if (!command.empty()) {
        // An unknown command is ended at once, as it would otherwise keep the input locked.
        EndCommand();
    } else {
        FocusDefaultItem();
        FindChoice();
        lock = player_ && player_->IsRequestRunning();
    }
    for (Item& item : items_) (void)item.button->LockInput(lock);  // infallible
}
