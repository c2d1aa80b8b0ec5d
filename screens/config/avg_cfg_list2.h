#pragma once
#include <cstdint>

#include "screens/config/avg_cfg_list.h"

// The drop-down list whose menu scrolls: a fixed number of visible rows with a slider.
class AvgCfgList2 : public AvgCfgList {
public:
    AvgCfgList2(int32_t visibleRows, const char* changeName) : AvgCfgList(changeName), rows_(visibleRows) {}

protected:
    ref_ptr<AvgCommonMenu> CreateMenu() override;

private:
    int32_t rows_;
};
