#pragma once
// Shared pieces of the scene tests: the engine's manager with the classes sprites create
// and draw with, the further kernels, and a root job drawing a small sprite tree into a
// draw target whose pixels the tests read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "imaging/glib_bg.h"
#include "imaging/glib_bg_mng.h"
#include "kernels/kernel_library.h"
#include "runtime/glib_draw_target_2d.h"
#include "runtime/glib_root_job.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/sprites/glib_sprite_box.h"
#include "tests/imaging/picture_test_support.h"

namespace scene_test {

using picture_test::AddLayerEntry;
using picture_test::AttachInfo;

// Pictures drawn by the tests: solid images and strips of pattern cells.
class ScenePictures {
public:
    // An image of one colour (0xAARRGGBB), with alpha when asked.
    static ref_ptr<IGBg> Solid(int32_t width, int32_t height, uint32_t colour, uint8_t alpha = 0) {
        ref_ptr<IGBg> image(new GLibBg);
        EXPECT_EQ(image->Create(width, height, alpha, 0), kGOk);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) image->GetLines()[y][x] = colour;
        return image;
    }
    static ref_ptr<IGCDBNode> NewInfo() { return NewCDBNode(); }
    // A strip of cells side by side, each of one colour, with its pattern information.
    static ref_ptr<IGBg> Strip(int32_t cellWidth, int32_t cellHeight, const std::vector<uint32_t>& colours,
                               IGCDBNode* info = nullptr) {
        ref_ptr<IGBg> image(new GLibBg);
        EXPECT_EQ(image->Create(cellWidth * int32_t(colours.size()), cellHeight, 0, 0), kGOk);
        for (size_t k = 0; k < colours.size(); ++k) {
            const GRect cell{int32_t(k) * cellWidth, 0, int32_t(k + 1) * cellWidth, cellHeight};
            for (int32_t y = cell.top; y < cell.bottom; ++y)
                for (int32_t x = cell.left; x < cell.right; ++x) image->GetLines()[y][x] = colours[k];
        }
        ref_ptr<IGCDBNode> own = info ? ref_ptr<IGCDBNode>(info) : NewInfo();
        picture_test::SetPattern(own.Get(), cellWidth, cellHeight, int32_t(colours.size()));
        AttachInfo(image.Get(), own.Get());
        return image;
    }
};

// The classes sprites create and draw with, registered with every manager made while it
// lives.
struct SceneClassRegistration {
    static void RegisterClasses(IGInterfaceMng* mng) {
        RegisterFoundationClasses(mng);
        ASSERT_EQ(mng->RegisterFactory(kClassGLibBgMng, new GLibFactory<GLibBgMng>), kGOk);
        ASSERT_EQ(mng->RegisterFactory(kClassGLibDrawTarget2D, new GLibFactory<GLibDrawTarget2D>), kGOk);
        ASSERT_EQ(mng->RegisterFactory(kClassGLibSpriteBg, new GLibFactory<GLibSpriteBg>), kGOk);
        ASSERT_EQ(mng->RegisterFactory(kClassGLibSpriteBox, new GLibFactory<GLibSpriteBox>), kGOk);
        ASSERT_EQ(mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>), kGOk);
    }
    SceneClassRegistration() { SetProgramClassRegistration(&RegisterClasses); }
    ~SceneClassRegistration() { SetProgramClassRegistration(nullptr); }
};

class SceneFixture : public ::testing::Test, protected ScenePictures {
protected:
    static constexpr int32_t kWidth = 48;
    static constexpr int32_t kHeight = 32;
    static constexpr uint32_t kClear = 0x000000;  // the target's clear colour: black

    SceneFixture() {
        RegisterAdditionalKernels();
        SetMessageBoxHandler([this](const std::string& text, const std::string&, MessageBoxKind) {
            reports.push_back(text);
            return true;
        });
        EXPECT_EQ(root->InitDrawTarget(GSize{kWidth, kHeight}), kGOk);
    }
    ~SceneFixture() override {
        (void)root->DetachAllChildren();  // teardown
        SetMessageBoxHandler(nullptr);
    }

    void Frame() { ASSERT_EQ(root->UpdateFrame(), kGOk); }
    IGBg* Target() { return root->GetDrawTarget()->GetBg(); }
    uint32_t At(int32_t x, int32_t y) { return Target()->GetLines()[y][x] & 0xFFFFFF; }
    // The target's colours as rows of text, one character a pixel: '.' for the clear
    // colour, the legend's character for each colour it names, '?' for any other.
    std::vector<std::string> Picture(const std::vector<std::pair<uint32_t, char>>& legend) {
        std::vector<std::string> rows;
        for (int32_t y = 0; y < kHeight; ++y) {
            std::string row;
            for (int32_t x = 0; x < kWidth; ++x) {
                char c = At(x, y) == kClear ? '.' : '?';
                for (const auto& [colour, mark] : legend) {
                    if (At(x, y) == colour) c = mark;
                }
                row += c;
            }
            rows.push_back(row);
        }
        return rows;
    }
    // The dirty areas of the frame just drawn.
    std::vector<GRect> Presented() {
        IGMultiRects* set = root->GetDirtyRects();
        return std::vector<GRect>(set->GetRects(), set->GetRects() + set->GetCount());
    }

    // A new sprite attached under the parent (the root by default), held by the test.
    template <class T>
    ref_ptr<T> Attach(T* sprite, int32_t key = 0, GLibJob* parent = nullptr) {
        ref_ptr<T> held(sprite);
        EXPECT_EQ((parent ? parent : root.Get())->AddChild(sprite, key), kGOk);
        return held;
    }

    SceneClassRegistration registration_;
    GLibInterfaceMng manager_;
    std::vector<std::string> reports;
    ref_ptr<GLibRootJob> root{new GLibRootJob};
};

}  // namespace scene_test
