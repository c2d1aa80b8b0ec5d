#pragma once
// Golden frames: a frame is compared by a checksum of its colours; when it differs, the
// picture is written as a PNG beside the build, so that a person can look at it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/glib_bg.h"
#include "modules/loader/png_writer.h"
#include "platform/scripted/capture_presenter.h"
#include "tests/support/test_output.h"

namespace director_test {

// FNV-1a over the red, green and blue of every pixel, row by row.
inline uint64_t FrameChecksum(const platform::CapturePresenter& shown) {
    uint64_t hash = 14695981039346656037ull;
    for (const uint32_t pixel : shown.pixels) {
        for (int shift = 0; shift < 24; shift += 8) {
            hash ^= (pixel >> shift) & 0xFF;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}


inline void ExpectFrame(const platform::CapturePresenter& shown, const std::string& name, uint64_t expected) {
    const uint64_t actual = FrameChecksum(shown);
    if (actual == expected) return;
    ref_ptr<IGBg> picture(new GLibBg);
    ASSERT_EQ(picture->Create(shown.width, shown.height, 0, 0), kGOk);
    for (size_t i = 0; i < shown.pixels.size(); ++i) picture->GetBits()[i] = shown.pixels[i] | 0xFF000000u;
    std::vector<uint8_t> png;
    std::filesystem::create_directories(brovel_test::TestOutputFolder());
    const std::filesystem::path file = brovel_test::TestOutputFolder() / (name + ".png");
    if (EncodePng(picture.Get(), png)) std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    ADD_FAILURE() << "frame " << name << ": checksum 0x" << std::hex << actual << ", expected 0x" << expected
                  << "; the picture is " << file;
}

}  // namespace director_test
