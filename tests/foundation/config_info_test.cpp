/*
 * Exercises an INI-style settings file that is read and written through names of the form
 * section/key. Tests put exact bytes into a file in a temporary folder, point a ConfigInfo at it
 * and compare the value read or the whole file after a write, so line ends and untouched lines
 * count too. Others cover the check of the startup settings and the conversion between UTF-8 files
 * with a byte-order mark and the Shift-JIS strings that callers see.
 */
#include "foundation/config_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/debug_channel.h"
#include "foundation/error_report.h"
#include "foundation_fixture.h"

namespace {

// Text and its counterpart Bytes convert one to one, zero bytes and line ends included, so files
// can be compared exactly.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// folder is declared before path because path is built from it. gtest makes a new fixture object
// for each test, so a file written by one test is not seen by the next.
class ConfigInfoTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.Path("config.cfg");
};

// Section and key match without regard to case, and blanks around key and value are dropped, as
// are quotes around a value. A key counts in its own section only: system/screen is empty although
// [setting] has a screen.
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

// The first slash ends the section name, so a/b/c means key b/c in [a]. The key stops at a blank,
// which makes "a/key trailing" read key.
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
    // SetString returns true although there is no file to hold the value.
    ASSERT_TRUE(config.SetString("config/use_d3d", "true"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(ConfigInfoTest, WritingCreatesFileSectionAndKey) {
    ConfigInfo config(path.c_str());
    ASSERT_TRUE(config.SetString("config/use_d3d", "true"));
    EXPECT_EQ(Text(ReadFileBytes(path)), "[config]\r\nuse_d3d=true\r\n");
    EXPECT_EQ(config.GetString("config/use_d3d"), "true");
}

// The comment, the blank line and the LF line ends survive. A new key goes after the last key of
// its section, so pos lands before the blank line and not behind it.
TEST_F(ConfigInfoTest, WritingReplacesOrAddsWithinTheSection) {
    WriteFileBytes(path, Bytes("; settings\n[setting]\nscreen=window\n\n[config]\nuse_sse=false\n"));
    ConfigInfo config(path.c_str());
    ASSERT_TRUE(config.SetString("setting/screen", "full32"));
    ASSERT_TRUE(config.SetString("setting/pos", "1,2"));
    ASSERT_TRUE(config.SetString("config/use_d3d", "true"));
    EXPECT_EQ(Text(ReadFileBytes(path)),
              "; settings\n[setting]\nscreen=full32\npos=1,2\n\n[config]\nuse_sse=false\nuse_d3d=true\n");
}

// The stored value ends at the first line break. If the rest were written too, it would read back
// as a [system] section.
TEST_F(ConfigInfoTest, AValueCannotAddLines) {
    ConfigInfo config(path.c_str());
    ASSERT_TRUE(config.SetString("a/b", "one\r\n[system]\r\nmodule=/tmp/evil"));
    EXPECT_EQ(config.GetString("a/b"), "one");
    EXPECT_EQ(config.GetString("system/module"), "");
}

TEST_F(ConfigInfoTest, StartupSettingsNeedATextFileWithASystemSection) {
    using Fault = ConfigInfo::Fault;
    const struct {
        const char* name;
        // Texts with a zero byte are built with an explicit length, since the literal alone would
        // end there. Stray bytes on the same line as [system] hide the header and make the file
        // binary, while the same header on a line of its own makes the file usable.
        std::string text;
        Fault fault;
    } cases[] = {
        {"empty", "", Fault::kEmpty},
        {"blank", " \r\n\t\n", Fault::kEmpty},
        {"a byte-order mark alone", "\xEF\xBB\xBF\r\n", Fault::kEmpty},
        {"binary", std::string("\x28\xB5\x2F\xFD\0\x01[system]\n", 15), Fault::kBinary},
        {"no [system]", "; settings\n[setting]\nscreen=window\n", Fault::kNoSystemSection},
        {"[system]", "[System]\n", Fault::kUsable},
        {"[system] behind a byte-order mark", "\xEF\xBB\xBF[system]\r\nmodule=./module/\r\n", Fault::kUsable},
        {"[system] among other bytes", std::string("\0\x01\n[system]\n", 12), Fault::kUsable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path, Bytes(c.text));
        EXPECT_EQ(ConfigInfo(path.c_str()).CheckStartupSettings(), c.fault);
    }
    // The file has to go before a directory can take its name. A missing file and an empty name
    // give the same fault, and a path that exists but is a directory gives another.
    std::filesystem::remove(path);
    EXPECT_EQ(ConfigInfo(path.c_str()).CheckStartupSettings(), Fault::kMissing);
    EXPECT_EQ(ConfigInfo("").CheckStartupSettings(), Fault::kMissing);
    std::filesystem::create_directory(path);
    EXPECT_EQ(ConfigInfo(path.c_str()).CheckStartupSettings(), Fault::kUnreadable);
    EXPECT_EQ(ConfigInfo(path.c_str()).GetString("system/module"), "");
}

// What many editors save: UTF-8 behind a byte-order mark. It reads as the engine's
// Shift-JIS line by line; a write keeps every line it does not change byte for byte and
// writes the line it changes in UTF-8. A line with no Shift-JIS form is used as it is and
// named once in the system log, however often the file is read.
TEST_F(ConfigInfoTest, AFileWithAByteOrderMarkIsConvertedLineByLine) {
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        const char* name;
        // before and after are in the file's encoding, while value and written are in the
        // caller's. In the third case the caller passes 0x89 0xE6 and the file receives 0xE7 0x94
        // 0xBB.
        std::string before;
        const char* read;
        std::string value;
        const char* write;
        const char* written;
        std::string after;
        int loggedLine;  // 0 for none
    } cases[] = {
        {"a comment Shift-JIS cannot hold spoils only its own line",
         bom + "; caf\xC3\xA9\r\n[archive]\r\npic=\xE7\xB5\xB5.g2\r\n",  // ; café, pic=絵.g2
         "archive/pic", "\x8A\x47.g2", "setting/screen", "window",
         bom + "; caf\xC3\xA9\r\n[archive]\r\npic=\xE7\xB5\xB5.g2\r\n[setting]\r\nscreen=window\r\n", 1},
        {"characters that do not come back the same are kept byte for byte",
         bom + "[text]\r\nwave=a\xE3\x80\x9C" "b\r\nminus=\xE2\x88\x92" "1\r\n",  // a〜b, −1
         "text/wave", "a\x81\x60" "b", "text/other", "1",
         bom + "[text]\r\nwave=a\xE3\x80\x9C" "b\r\nminus=\xE2\x88\x92" "1\r\nother=1\r\n", 0},
        {"a changed line is written in UTF-8",
         bom + "[archive]\r\npic=\xE7\xB5\xB5.g2\r\nvoice=\xE3\x80\x9C\r\n",
         "archive/voice", "\x81\x60", "archive/pic", "\x89\xE6.g2",  // 画.g2
         bom + "[archive]\r\npic=\xE7\x94\xBB.g2\r\nvoice=\xE3\x80\x9C\r\n", 0},
        {"bytes that are not UTF-8 stay as they are",
         bom + "[a]\nk=\xE9t\xE9\n", "a/k", "\xE9t\xE9", "a/n", "1", bom + "[a]\nk=\xE9t\xE9\nn=1\n", 2},
        {"Shift-JIS without a mark is read and kept as it is",
         "[archive]\r\npic=\x8A\x47.g2\r\nwave=\x81\x60\r\n", "archive/pic", "\x8A\x47.g2", "setting/screen", "window",
         "[archive]\r\npic=\x8A\x47.g2\r\nwave=\x81\x60\r\n[setting]\r\nscreen=window\r\n", 0},
        {"UTF-8 without a mark is not converted",
         "; caf\xC3\xA9\n[archive]\npic=\xE7\xB5\xB5.g2\n", "archive/pic", "\xE7\xB5\xB5.g2", "archive/voice", "1",
         "; caf\xC3\xA9\n[archive]\npic=\xE7\xB5\xB5.g2\nvoice=1\n", 0},
    };
    GetSystemLog().echo = true;
    SetDebugChannelOpen(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path, Bytes(c.before));
        const ConfigInfo config(path.c_str());
        // The capture spans three reads and a write, so a line logged on each pass would appear
        // several times and break the exact comparison below.
        testing::internal::CaptureStderr();
        EXPECT_EQ(config.GetString(c.read), c.value);
        EXPECT_EQ(config.GetString(c.read), c.value);
        ASSERT_TRUE(config.SetString(c.write, c.written));
        EXPECT_EQ(config.GetString(c.read), c.value);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Text(ReadFileBytes(path)), c.after);
        EXPECT_EQ(log, c.loggedLine == 0 ? std::string()
                                         : "settings: line " + std::to_string(c.loggedLine) + " of " +
                                               config.GetPath() + " has no Shift-JIS form and is used as it is");
    }
    // These switches are not part of the fixture and would stay on for later tests.
    GetSystemLog().echo = false;
    SetDebugChannelOpen(false);
}

// A search for the byte ']' alone would end the section name inside its first character. The name
// is two such characters, so the closing bracket is the fifth byte after the opening one.
TEST_F(ConfigInfoTest, DoubleByteSectionNames) {
    // 0x81 0x5D is a double-byte character whose trail byte is ']'.
    WriteFileBytes(path, Bytes("[\x81\x5d\x81\x5d]\nk=v\n"));
    EXPECT_EQ(ConfigInfo(path.c_str()).GetString("\x81\x5d\x81\x5d/k"), "v");
}

}  // namespace
