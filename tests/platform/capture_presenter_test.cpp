/*
 * Presents a full frame and then a partly changed one, and checks that the capture merges them.
 */
#include "platform/scripted/capture_presenter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CapturePresenter, KeepsOnlyTheChangedPartOfEachFrame) {
    platform::CapturePresenter presenter;
    std::vector<uint32_t> pixels(8 * 4, 1);
    const platform::FrameView frame{pixels.data(), 8, 4, 8 * 4};
    ASSERT_TRUE(presenter.Present(frame, {0, 0, 8, 4}, {0, 0, 16, 8}));
    std::fill(pixels.begin(), pixels.end(), 2);
    // The rectangle excludes its right and bottom edges: (3, 2) is its last pixel, while (4, 2)
    // and (2, 3) keep the 1.
    presenter.Present(frame, {2, 1, 4, 3}, {0, 0, 16, 8});
    EXPECT_EQ(presenter.At(2, 1), 2u);
    EXPECT_EQ(presenter.At(3, 2), 2u);
    EXPECT_EQ(presenter.At(4, 2), 1u);
    EXPECT_EQ(presenter.At(2, 3), 1u);
    EXPECT_EQ(presenter.lastDestination, (platform::Rect{0, 0, 16, 8}));
    EXPECT_EQ(presenter.presents, 2);
}

}  // namespace
