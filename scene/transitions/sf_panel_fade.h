#pragma once
#include <cstdint>
#include <vector>

#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "scene/transitions/ig_fader_plugin.h"

// The transition in which the old picture breaks into a grid of square panels (at most
// 8 by 6) that, one after another in the order of a chosen table, turn by 30 degrees,
// grow by a fifth and fade out over the new scene. Each panel moves for half the
// duration; their starts spread over the other half.
class SfPanelFade : public GLibUnknown<IGFaderPlugin> {
public:
    // Drawn in full every frame.
    static constexpr int32_t kFlags = kEffectorAllDirty | kEffectorKeepRects | kEffectorDrawn;
    static constexpr int32_t kColumns = 8;
    static constexpr int32_t kRows = 6;
    static constexpr int32_t kTables = 8;

    struct Panel {
        int32_t centreX = 0;  // screen coordinates
        int32_t centreY = 0;
        int32_t start = 0;    // ms
        uint8_t alpha = 255;
        GPoint source[4];       // in the panel picture: top-left, top-right, bottom-left, bottom-right
        GPoint destination[4];  // on the screen, in the same order
    };

    // The order table 0-7; any other index takes table 0.
    explicit SfPanelFade(int32_t order);

    int32_t GetFlags() override { return kFlags; }
    // Cuts the old picture into panels and sets their start times.
    void SetSource(int32_t duration, IGBg* from) override;
    void SetImages(int32_t, IGBg*, IGBg*) override {}
    // Turns, scales and fades every panel for the time.
    void Progress(int32_t duration, int32_t elapsed, IGBg* to) override;
    void End() override {}
    // The new scene, then the panels, the earliest to start on top.
    void Draw(IGBg* dst, const GRect* rect, IGBg* to) override;

    // The tables, row by row.
    static const int32_t kOrderTables[kTables][kRows * kColumns];

    int32_t GetPanelSide() const { return side_; }
    int32_t GetPanelDuration() const { return panelDuration_; }
    IGBg* GetPanelPicture() { return picture_.Get(); }
    // In drawing order.
    const std::vector<Panel>& GetPanels() const { return panels_; }

private:
    int32_t side_ = 0;
    int32_t panelDuration_ = 0;
    int32_t spread_ = 0;
    ref_ptr<IGBg> picture_;
    std::vector<Panel> panels_;
    int32_t order_;
};
