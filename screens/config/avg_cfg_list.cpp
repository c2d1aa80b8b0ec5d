/*
 * Shows the bound setting's current choice on a button and changes it through a drop-down menu.
 * Process reads the data again each frame, rebuilds the face when another known choice is found,
 * and moves dropDown_ from kClosed through kOpening, kOpen and kJustClosed back to kClosed.
 * Picking, SetDefault and Revert write only the data, so the face catches up in a later Process.
 */
#include "screens/config/avg_cfg_list.h"

#include <algorithm>

#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "ui/parts/interface_picture.h"
#include "ui/text_presets.h"

namespace {

constexpr const char* kFacePicture = "parts/config/cfg_textbtn.pgx";
constexpr int32_t kFaceTextY = -2;
constexpr int32_t kFaceY = 6;

}  // namespace

AvgCfgList::AvgCfgList(const char* changeName)
    : AvgCfgParts(changeName), button_(new GLibBasicButton(nullptr, kButtonMomentary, false)) {
    // Only a sprite with focus links is given the input device, so without them the decide action
    // could not press the button.
    const FocusLinks everyDirection;
    (void)button_->SetFocusLinks(&everyDirection);  // infallible
    (void)AddChild(button_.Get(), 0);  // infallible
}

void AvgCfgList::BindKey(IGCDBNode* root, const char* key) {
    Bind(root, key);
    IGCDBDataString* data = KeyData();
    // Copied once at binding, so Revert returns to this value however many picks were made since.
    startingValue_ = data && data->GetString() ? data->GetString() : "";
}

void AvgCfgList::AddItem(const char* caption, const char* value, bool isDefault) {
    // Taken before the push, so the size is the new item's index: the third item gets 2. A later
    // default replaces an earlier one.
    if (isDefault) default_ = int32_t(choices_.size());
    choices_.push_back(Choice{caption ? caption : "", value ? value : ""});
}

IGCDBDataString* AvgCfgList::KeyData() {
    IGCDBNode* root = BoundRoot();
    return root ? root->GetStringData(BoundKey().c_str()) : nullptr;
}

void AvgCfgList::Write(const std::string& value) {
    if (IGCDBDataString* data = KeyData()) (void)data->SetString(value.c_str());  // infallible
}

int32_t AvgCfgList::IndexOfValue(const char* value) const {
    // When several choices share a value, the first one is taken.
    for (size_t i = 0; i < choices_.size(); ++i)
        if (choices_[i].value == value) return int32_t(i);
    return -1;
}

ref_ptr<AvgCommonMenu> AvgCfgList::CreateMenu() { return ref_ptr<AvgCommonMenu>(new AvgCommonMenu); }

void AvgCfgList::Process() {
    AvgCfgParts::Process();
    IGCDBDataString* data = KeyData();
    const char* value = data && data->GetString() ? data->GetString() : "";
    // Missing data gives -1 directly, so it cannot match a choice whose value is an empty string.
    current_ = data ? IndexOfValue(value) : -1;
    // A value that matches no choice leaves the old face standing. shown_ then becomes -1, so the
    // face is rebuilt once a known value returns.
    if (current_ != -1 && current_ != shown_) ShowChoice(current_);

    switch (dropDown_) {
    case kClosed:
        if (button_->IsOn()) OpenMenu();
        break;
    case kOpening:
        if (!menu_->IsBusy()) dropDown_ = kOpen;
        break;
    case kOpen:
        StepOpenMenu();
        break;
    case kJustClosed:
        (void)button_->SetFocus();  // infallible
        dropDown_ = kClosed;
        // Takes back exactly what OpenMenu added, so the list's key does not drift from one
        // opening to the next.
        Raise(-kOpenKeyRaise);
        break;
    }
    shown_ = current_;
}

void AvgCfgList::ShowChoice(int32_t index) {
    face_ = ref_ptr<AvgTextButtonParts>(new AvgTextButtonParts(LoadInterfacePicture(kFacePicture).Get(), 0, false));
    face_->SetStateStyle(AvgTextButtonParts::kOff, 0, kFaceTextY, StylePreset16, kFontIdDefaultRuby);
    const GSize size = GetSize();
    face_->SetSize(size.width, size.height);
    face_->SetText(choices_[size_t(index)].caption.c_str());
    (void)button_->SetParts(face_.Get());  // infallible
    face_->SetPos(0, float(kFaceY));
}

void AvgCfgList::OpenMenu() {
    (void)button_->LockInput(true);  // infallible
    (void)button_->KillFocus();  // infallible
    menu_ = CreateMenu();
    menu_->SetStyles(StylePreset16, kFontIdDefaultRuby);
    // The item id is the index into choices_, which StepOpenMenu relies on when it looks up the
    // picked value.
    for (size_t i = 0; i < choices_.size(); ++i) menu_->AddItem(int32_t(i), choices_[i].caption.c_str());
    dropDown_ = kOpening;
    Raise(kOpenKeyRaise);
    button_->SetOn(false);
    (void)AddChild(menu_.Get(), 0);  // infallible
    menu_->Layout();
    // Placement reads the menu's size, so it comes after the items are added and laid out.
    PlaceMenu();
    menu_->SetInitialFocus(current_);
    (void)menu_->SetCommand("open");  // infallible
}

// Right-aligned with the list, below it; pushed up as far as needed to stay inside the
// page, but never above the page's top.
void AvgCfgList::PlaceMenu() {
    const GSize list = GetSize();
    const GSize menu = menu_->GetSize();
    auto* page = dynamic_cast<GLibSprite*>(GetParent());
    const int32_t listY = int32_t(GetPos().y);
    // Without a parent sprite the height is chosen to make the overhang 0, which leaves the menu
    // directly below the list.
    const int32_t pageHeight = page ? page->GetSize().height : listY + list.height + menu.height;
    // For a list at y 500 and 40 high, a menu 200 high and a page of 600, the overhang is 140. The
    // menu goes to 40 - 140 = -100 relative to the list and spans 400 to 600 on the page.
    const int32_t overhang = std::max(0, listY + menu.height + list.height - pageHeight);
    menu_->SetPos(float(list.width - menu.width), float(std::max(list.height - overhang, -listY)));
}

// The menu waits for a choice or a cancel; the list then writes the choice and takes the
// menu away at once, without its closing fade. An id that is no choice writes nothing.
void AvgCfgList::StepOpenMenu() {
    const bool cancelled = menu_->IsCancelled();
    const int32_t picked = menu_->GetSelected();
    // A cancel wins over a pick reported in the same frame, and nothing is written then.
    if (!cancelled && picked == AvgCommonMenu::kNone) return;
    if (!cancelled && picked >= 0 && size_t(picked) < choices_.size()) Write(choices_[size_t(picked)].value);
    (void)button_->LockInput(false);  // infallible
    // This state lasts until the next Process, which gives the owner one frame to read
    // GetChangedName. A cancelled menu passes through it too.
    dropDown_ = kJustClosed;
    (void)menu_->Detach();  // infallible
    menu_ = nullptr;
}

void AvgCfgList::Raise(int32_t by) {
    if (GLibJob* parent = GetParent()) (void)parent->AddChild(this, GetKey() + by);  // infallible
}

std::string AvgCfgList::GetChangedName() { return dropDown_ == kJustClosed ? changeName_ : std::string(); }

void AvgCfgList::SetDefault() {
    // An index outside the list writes nothing, so the data keeps its value when there is no
    // usable default.
    if (default_ >= 0 && size_t(default_) < choices_.size()) Write(choices_[size_t(default_)].value);
}

void AvgCfgList::Revert() { Write(startingValue_); }
