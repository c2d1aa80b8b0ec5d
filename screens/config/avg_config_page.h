#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "imaging/geometry.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite.h"
#include "screens/config/avg_cfg_parts.h"
#include "screens/config/config_grid.h"

class AvgCfgList;
class AvgCfgSlider;

// One page of the configuration screen: rows of parts on a grid, a caption on the left and
// a list or a slider to its right. Parts bind to keys under the configuration root.
class AvgConfigPage : public GLibSprite {
public:
    struct Layout {
        int32_t captionColumn = 0;
        GSize captionSize{};
        int32_t listColumn = 0;
        GSize listSize{};
        int32_t sliderColumn = 0;
        GPoint sampleOffset{};
    };

    AvgConfigPage(IGCDBNode* configRoot, const Layout& layout) : root_(configRoot), layout_(layout) {}

    // Whether any part's drop-down is open, and the first change name of this frame.
    virtual std::string CheckChanges(bool* anyOpen);
    // Centres every part in its row, at its column.
    virtual void LayoutParts();
    virtual void ResetToDefaults();

    void SetGrid(const ConfigGrid& grid) { grid_ = grid; }
    // The builder moves on to the next row after each setting.
    void NextRow() { ++row_; }

    void AddCaption(const char* text);
    // The part's index, for AddListItem.
    int32_t AddList(const char* key, const char* changeName);
    int32_t AddScrollList(const char* key, int32_t visibleRows, const char* changeName);
    void AddListItem(int32_t part, const char* caption, const char* value, bool isDefault);
    void AddSlider(const char* key, const char* changeName, int32_t min, int32_t max, int32_t step,
                   int32_t defaultValue);
    void AddSampleSlider(const char* key, const char* changeName, int32_t min, int32_t max, int32_t step,
                         IGBg* buttonPicture, int32_t buttonLayer, int32_t defaultValue);

    AvgCfgParts* GetPart(size_t index) { return index < parts_.size() ? parts_[index].part.Get() : nullptr; }
    size_t GetPartCount() const { return parts_.size(); }

protected:
    IGCDBNode* ConfigRoot() { return root_.Get(); }

private:
    struct Placed {
        ref_ptr<AvgCfgParts> part;
        int32_t column = 0;
        int32_t row = 0;
    };

    int32_t AddPart(AvgCfgParts* part, int32_t column, int32_t key);
    int32_t AddListPart(AvgCfgList* list, const char* key);
    void AddSliderPart(AvgCfgSlider* slider, const char* key, int32_t min, int32_t max, int32_t step,
                       int32_t defaultValue);

    ref_ptr<IGCDBNode> root_;
    Layout layout_;
    ConfigGrid grid_;
    int32_t row_ = 0;
    std::vector<Placed> parts_;
};
