#include "tools/bot/frame_png.h"

#include <png.h>

#include <gtest/gtest.h>

#include "foundation/glib_interface_mng.h"
#include "game/program_classes.h"
#include "platform/testing/temp_folder.h"

namespace {

// One red and one blue pixel, as the display keeps them (B, G, R, A), with an alpha that
// must not reach the file.
SaveThumbnail RedThenBlue() {
    SaveThumbnail frame;
    frame.width = 2;
    frame.height = 1;
    frame.pixels = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x7F};
    return frame;
}

TEST(FramePngTest, TheFileHoldsTheFramesColoursOpaque) {
    GLibInterfaceMng manager;
    RegisterBrovelClasses(GetInterfaceMng());
    platform::TempFolder folder;
    const std::string path = folder.Path("frame.png");
    std::string error;
    ASSERT_TRUE(WriteFramePng(RedThenBlue(), path, error)) << error;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    EXPECT_EQ(rgba, (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF}));

    // The checksum follows the colours alone.
    SaveThumbnail other = RedThenBlue();
    other.pixels[3] = 0xFF;
    EXPECT_EQ(FrameChecksum(other), FrameChecksum(RedThenBlue()));
    other.pixels[0] = 0x01;
    EXPECT_NE(FrameChecksum(other), FrameChecksum(RedThenBlue()));

    // Nothing drawn yet: no file.
    EXPECT_FALSE(WriteFramePng(SaveThumbnail{}, folder.Path("none.png"), error));
    EXPECT_EQ(error, "no frame has been drawn");
}

}  // namespace
