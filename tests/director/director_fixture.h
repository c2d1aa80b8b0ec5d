#pragma once
// Shared pieces of the director tests: a live interface manager, a game clock the test
// drives, and a root job whose frames run every job's per-frame hook.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/ig_counter.h"
#include "foundation/sjis.h"
#include "imaging/glib_bg.h"
#include "runtime/glib_draw_target_2d.h"
#include "runtime/glib_root_job.h"
#include "tests/foundation/driven_counter.h"

namespace director_test {

// The test source's UTF-8 as the engine's Shift-JIS.
inline std::string Sjis(const std::string& utf8) { return Utf8ToSjis(utf8).value(); }
inline std::string Utf8(const std::string& sjis) { return SjisToUtf8(sjis).value_or("<not Shift-JIS>"); }

class DirectorFixture : public ::testing::Test {
protected:
    DirectorFixture() {
        RegisterFoundationClasses(GetInterfaceMng());
        EXPECT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibDrawTarget2D, new GLibFactory<GLibDrawTarget2D>), kGOk);
        EXPECT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>), kGOk);
        EXPECT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceCounter, counter.Get()), kGOk);
        SetMessageBoxHandler([this](const std::string& text, const std::string&, MessageBoxKind) {
            reports.push_back(text);
            return true;
        });
        EXPECT_EQ(root->InitDrawTarget(GSize{16, 16}), kGOk);
    }
    ~DirectorFixture() override {
        (void)root->DetachAllChildren();  // teardown
        (void)root->UpdateFrame();  // teardown
        SetMessageBoxHandler(nullptr);
    }

    // Moves the clock on, then runs one frame.
    void Frame(uint32_t ms = 0) {
        counter->Advance(ms);
        ASSERT_EQ(root->UpdateFrame(), kGOk);
    }

    GLibInterfaceMng manager_;
    ref_ptr<DrivenCounter> counter{new DrivenCounter(1000)};
    ref_ptr<GLibRootJob> root{new GLibRootJob};
    std::vector<std::string> reports;
};

// A picture of random pixels, the same for the same seed.
inline ref_ptr<IGBg> RandomPicture(int32_t width, int32_t height, uint32_t seed) {
    ref_ptr<IGBg> picture(new GLibBg);
    EXPECT_EQ(picture->Create(width, height, 0, 0), kGOk);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) picture->GetLines()[y][x] = random();
    return picture;
}

}  // namespace director_test
