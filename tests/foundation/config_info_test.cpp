#include "foundation/config_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation_fixture.h"

namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

class ConfigInfoTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.Path("config.cfg");
};

TEST_F(ConfigInfoTest, ReadsSectionAndKey) {
    WriteFileBytes(path, Bytes("[system]\r\nmodule=./module/\r\n[setting]\r\n screen = window \r\npos=\"10,20\"\r\n"));
    ConfigInfo config(path.c_str());
    EXPECT_EQ(config.GetString("setting/screen"), "window");
    EXPECT_EQ(config.GetString("SETTING/Screen"), "window");
    EXPECT_EQ(config.GetString("system/module"), "./module/");
    EXPECT_EQ(config.GetString("setting/pos"), "10,20");
    EXPECT_EQ(config.GetString("setting/missing"), "");
    EXPECT_EQ(config.GetString("nosection/screen"), "");
    EXPECT_EQ(config.GetString("system/screen"), "");
}

TEST_F(ConfigInfoTest, KeyKeepsFurtherSlashesAndEndsAtABlank) {
    WriteFileBytes(path, Bytes("[a]\nb/c=deep\nkey=v\n"));
    ConfigInfo config(path.c_str());
    EXPECT_EQ(config.GetString("a/b/c"), "deep");
    EXPECT_EQ(config.GetString("a/key trailing"), "v");
}

TEST_F(ConfigInfoTest, LongValueIsCut) {
    WriteFileBytes(path, Bytes("[s]\nk=" + std::string(2000, 'v') + "\n"));
    EXPECT_EQ(ConfigInfo(path.c_str()).GetString("s/k"), std::string(1023, 'v'));
}

TEST_F(ConfigInfoTest, MissingFileReadsEmpty) {
    EXPECT_EQ(ConfigInfo(path.c_str()).GetString("setting/screen"), "");
}

TEST_F(ConfigInfoTest, EmptyNameReadsEmptyAndNeverWrites) {
    ConfigInfo config("");
    EXPECT_EQ(config.GetPath(), "");
    EXPECT_EQ(config.GetString("setting/screen"), "");
    ASSERT_TRUE(config.SetString("config/use_d3d", "true"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(ConfigInfoTest, WritingCreatesFileSectionAndKey) {
    ConfigInfo config(path.c_str());
    ASSERT_TRUE(config.SetString("config/use_d3d", "true"));
    EXPECT_EQ(Text(ReadFileBytes(path)), "[config]\r\nuse_d3d=true\r\n");
    EXPECT_EQ(config.GetString("config/use_d3d"), "true");
}

TEST_F(ConfigInfoTest, WritingReplacesOrAddsWithinTheSection) {
    WriteFileBytes(path, Bytes("; settings\n[setting]\nscreen=window\n\n[config]\nuse_sse=false\n"));
    ConfigInfo config(path.c_str());
    ASSERT_TRUE(config.SetString("setting/screen", "full32"));
    ASSERT_TRUE(config.SetString("setting/pos", "1,2"));
    ASSERT_TRUE(config.SetString("config/use_d3d", "true"));
    EXPECT_EQ(Text(ReadFileBytes(path)),
              "; settings\n[setting]\nscreen=full32\npos=1,2\n\n[config]\nuse_sse=false\nuse_d3d=true\n");
}

TEST_F(ConfigInfoTest, AValueCannotAddLines) {
    ConfigInfo config(path.c_str());
    ASSERT_TRUE(config.SetString("a/b", "one\r\n[system]\r\nmodule=/tmp/evil"));
    EXPECT_EQ(config.GetString("a/b"), "one");
    EXPECT_EQ(config.GetString("system/module"), "");
}

TEST_F(ConfigInfoTest, DoubleByteSectionNames) {
    // 0x81 0x5D is a double-byte character whose trail byte is ']'.
    WriteFileBytes(path, Bytes("[\x81\x5d\x81\x5d]\nk=v\n"));
    EXPECT_EQ(ConfigInfo(path.c_str()).GetString("\x81\x5d\x81\x5d/k"), "v");
}

}  // namespace
