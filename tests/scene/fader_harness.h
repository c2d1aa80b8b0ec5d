#pragma once
// The headless application with what screen transitions need: the effector class, the
// display's scene fader, the further kernels, and a full-screen box as the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/glib_factory.h"
#include "kernels/kernel_library.h"
#include "runtime/testing/app_harness.h"
#include "scene/sprites/glib_sprite_box.h"
#include "scene/sprites/glib_sprite_effector.h"
#include "scene/transitions/glib_scene_fader.h"
#include "scene/transitions/ig_fader_plugin.h"

namespace scene_test {

// Box colours (red first in memory) and the same colours as the screen shows them.
inline constexpr uint32_t kRedBox = 0xFF0000FF, kBlueBox = 0xFFFF0000;
inline constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

class FaderHarness : public runtime_testing::AppHarness {
public:
    FaderHarness() {
        RegisterAdditionalKernels();
        EXPECT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibSpriteEffector, new GLibFactory<GLibSpriteEffector>),
                  kGOk);
        RegisterSceneFaderFactory(GetInterfaceMng());
    }

    // A box over the whole screen in that colour, under the root.
    ref_ptr<GLibSpriteBox> Scene(runtime_testing::ScriptedApp& app, uint32_t colour) {
        ref_ptr<GLibSpriteBox> box(new GLibSpriteBox);
        box->SetSize(800, 600);
        EXPECT_EQ(box->SetColor(colour), kGOk);
        EXPECT_EQ(app.GetRootJob()->AddChild(box.Get(), 0), kGOk);
        return box;
    }
    GLibSceneFader* Fader(runtime_testing::ScriptedApp& app) {
        return static_cast<GLibSceneFader*>(app.GetDisplay()->GetSceneFader());
    }
    // What the screen shows at a point: "red", "blue", "green" or the colour in hex.
    std::string Shown(int32_t x = 400, int32_t y = 300) {
        const uint32_t c = platform.windows.lastPresenter->At(x, y) & 0xFFFFFF;
        if (c == kRed) return "red";
        if (c == kBlue) return "blue";
        if (c == kGreen) return "green";
        char text[16];
        std::snprintf(text, sizeof text, "%06X", c);
        return text;
    }
};

// A transition that logs every call and paints green.
class RecordingFade : public GLibUnknown<IGFaderPlugin> {
public:
    RecordingFade(std::vector<std::string>* log, bool* destroyed = nullptr) : log_(log), destroyed_(destroyed) {}
    ~RecordingFade() override {
        if (destroyed_) *destroyed_ = true;
    }
    int32_t GetFlags() override { return 0x3001; }
    void SetSource(int32_t duration, IGBg* from) override {
        log_->push_back("source " + std::to_string(duration) + (from ? " captured" : " none"));
    }
    void SetImages(int32_t, IGBg*, IGBg*) override { log_->push_back("images"); }
    void Progress(int32_t, int32_t elapsed, IGBg*) override { log_->push_back("progress " + std::to_string(elapsed)); }
    void End() override { log_->push_back("end"); }
    void Draw(IGBg* dst, const GRect* rect, IGBg*) override {
        log_->push_back("draw");
        ASSERT_EQ(dst->Fill(kGreen, rect), kGOk);
    }

private:
    std::vector<std::string>* log_;
    bool* destroyed_;
};

}  // namespace scene_test
