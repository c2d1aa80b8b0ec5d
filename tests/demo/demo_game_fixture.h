#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/glib_stream_mng.h"
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"

// The demo game folder that the build made, as the player sees it: the current folder,
// with the stream manager's folders set from "config.cfg" the way the game's start-up sets
// them, the additional archives mounted by their "alias" entries.
class DemoGameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The stream for a path, or empty.
    ref_ptr<IGStream> Open(const std::string& path);
    // The picture at a path, or empty.
    ref_ptr<IGBg> Picture(const std::string& path);
    // The names of the entries of an archive of the game folder.
    std::vector<std::string> Entries(const std::string& archive);

    ref_ptr<GLibStreamMng> streams;
    std::vector<std::string> aliases;  // the group each additional archive joined

private:
    std::filesystem::path previous_;
};
