#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "ui/menus/avg_common_menu.h"
#include "scene/widgets/glib_basic_button.h"
#include "screens/config/avg_cfg_parts.h"
#include "screens/config/avg_text_button_parts.h"

// A drop-down list bound to a text key: a button showing the caption of the choice whose
// value the key holds; pressing it opens a pop-up menu of the choices under the list. The
// menu vanishes as soon as the player picks or cancels: the choice picked is written into
// the key, a cancel writes nothing.
class AvgCfgList : public AvgCfgParts {
public:
    enum DropDown : int32_t { kClosed = 0, kOpening = 1, kOpen = 2, kJustClosed = 3 };
    // While open, the list draws this much higher among its page's parts.
    static constexpr int32_t kOpenKeyRaise = 100;

    explicit AvgCfgList(const char* changeName);

    // The key is read from the configuration root (created empty when missing); its value
    // is the one Revert writes back.
    void BindKey(IGCDBNode* root, const char* key);
    // With the default flag, the new choice is the list's default.
    void AddItem(const char* caption, const char* value, bool isDefault);

    void Process() override;
    // The change name in the frame after the menu closed, whether or not a choice was made.
    std::string GetChangedName() override;
    bool IsOpen() override { return dropDown_ != kClosed; }
    void SetDefault() override;
    void Revert() override;

    int32_t GetDropDown() const { return dropDown_; }
    // The choice the key's value matches in the last frame; -1 none.
    int32_t GetCurrentIndex() const { return current_; }
    GLibBasicButton* GetButton() { return button_.Get(); }
    AvgCommonMenu* GetMenu() { return menu_.Get(); }

protected:
    virtual ref_ptr<AvgCommonMenu> CreateMenu();

private:
    struct Choice {
        std::string caption;
        std::string value;
    };

    IGCDBDataString* KeyData();
    void Write(const std::string& value);
    int32_t IndexOfValue(const char* value) const;
    void ShowChoice(int32_t index);
    void OpenMenu();
    void PlaceMenu();
    void StepOpenMenu();
    void Raise(int32_t by);

    ref_ptr<AvgCommonMenu> menu_;
    ref_ptr<AvgTextButtonParts> face_;
    ref_ptr<GLibBasicButton> button_;
    std::vector<Choice> choices_;
    int32_t dropDown_ = kClosed;
    int32_t current_ = -1;
    int32_t shown_ = -1;
    std::string startingValue_;
};
