/*
 * Runs the built archive tool as a separate process and judges it by its exit status, its output
 * and the files it leaves. Each test works in its own temporary folder, which is also the tool's
 * working folder, so relative names and config.cfg are found there. Good archives are made by the
 * tool itself; damaged ones are built in memory, patched in their index or cut short, and then
 * written out. Exit status 1 stands for a failed operation and 2 for an unknown command.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/tool_run.h"
#include "secure_fixture.h"

namespace {

namespace fs = std::filesystem;

using platform::ToolRun;

// Runs build/bin/brovel-arc with the arguments in the folder.
ToolRun RunArc(const std::string& folder, const std::vector<std::string>& args) {
    return platform::RunTool(platform::BuiltTool("brovel-arc"), args, folder);
}

class ArcToolTest : public SecureTest {
protected:
    void Put(const std::string& path, const std::string& text) {
        // Creates the parent folders first, so a test can name a nested path such as
        // "src/pic/big.bin" directly.
        fs::create_directories(fs::path(folder.Path(path)).parent_path());
        WriteFileBytes(folder.Path(path), std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::string Get(const std::string& path) {
        const std::vector<uint8_t> bytes = ReadFileBytes(folder.Path(path));
        return std::string(bytes.begin(), bytes.end());
    }
    TempFolder folder;
};

TEST_F(ArcToolTest, CreateListExtractAndCatRoundTrip) {
    const std::string big(300000, 'b');
    Put("inner/deep/i.txt", "inner text");
    ASSERT_EQ(RunArc(folder.Path(), {"create", "inner.arc", "inner"}).status, 0);
    Put("src/a.txt", "alpha");
    Put("src/pic/big.bin", big);
    // In Shift JIS this letter is 0x83 0x5C, whose second byte equals a backslash, so splitting
    // such a name byte by byte in that encoding would cut it in two.
    Put("src/\xe3\x82\xbd.txt", "kana");  // ソ.txt
    // Moved into src so that the next archive holds this one as an ordinary entry, which cat later
    // reads through.
    fs::rename(folder.Path("inner.arc"), folder.Path("src/nested.arc"));
    ASSERT_EQ(RunArc(folder.Path(), {"create", "out.arc", "src"}).status, 0);

    const ToolRun list = RunArc(folder.Path(), {"list", "out.arc"});
    ASSERT_EQ(list.status, 0) << list.err;
    const std::string nestedSize = std::to_string(fs::file_size(folder.Path("src/nested.arc")));
    // Names are stored in upper case, with paths relative to the packed folder: "src" itself does
    // not appear. The size of the nested archive is taken from the disk, as it depends on the
    // format.
    EXPECT_EQ(list.out, "A.TXT\t5\nNESTED.ARC\t" + nestedSize + "\nPIC/BIG.BIN\t300000\n\xe3\x82\xbd.TXT\t4\n");

    ASSERT_EQ(RunArc(folder.Path(), {"extract", "out.arc", "x"}).status, 0);
    EXPECT_EQ(Get("x/A.TXT"), "alpha");
    EXPECT_EQ(Get("x/PIC/BIG.BIN"), big);
    EXPECT_EQ(Get("x/\xe3\x82\xbd.TXT"), "kana");

    // Lookup ignores case: the lower-case path finds PIC/BIG.BIN. In the next line the path goes
    // on past nested.arc into the inner archive's own entries.
    EXPECT_EQ(RunArc(folder.Path(), {"cat", "out.arc", "pic/big.bin"}).out, big);
    EXPECT_EQ(RunArc(folder.Path(), {"cat", "out.arc", "nested.arc/deep/i.txt"}).out, "inner text");
    // Run from another folder with a full path, so the archive does not have to lie in the working
    // folder.
    EXPECT_EQ(RunArc(fs::temp_directory_path(), {"cat", folder.Path("out.arc"), "a.txt"}).out, "alpha");
    const ToolRun missing = RunArc(folder.Path(), {"cat", "out.arc", "none.txt"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.out.empty());
}

TEST_F(ArcToolTest, BadArchivesGiveOneLineAndExitOne) {
    Put("text.arc", std::string(500, 't'));
    Put("empty.arc", "");
    for (const char* name : {"text.arc", "empty.arc", "missing.arc"}) {
        for (const char* command : {"list", "extract", "cat"}) {
            SCOPED_TRACE(std::string(command) + " " + name);
            std::vector<std::string> args = {command, name};
            // The list command takes the archive alone; extract also needs a target folder and cat
            // an entry name. Without the extra argument these two would be called wrongly, and the
            // test would not reach the bad archive.
            if (std::string(command) != "list") args.push_back("x");
            const ToolRun run = RunArc(folder.Path(), args);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(run.err.rfind("brovel-arc: ", 0), 0u) << run.err;
        }
    }
    EXPECT_EQ(RunArc(folder.Path(), {"frobnicate"}).status, 2);
}

// What the 32-bit format cannot hold is refused before anything is written, and the
// archive is never written through a link.
TEST_F(ArcToolTest, CreateRefusesWhatTheFormatCannotHold) {
    Put("src/a.txt", "alpha");
    // A sparse file has the size without taking up the disk space.
    WriteSparseFile(folder.Path("src/huge.bin"), kBeyond32Bits);
    ToolRun run = RunArc(folder.Path(), {"create", "out.arc", "src"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "brovel-arc: huge.bin: 4 GB or larger, more than an archive entry holds\n");
    EXPECT_FALSE(fs::exists(folder.Path("out.arc")));

    // Now the file fits a 32-bit size by itself. With the 5 bytes of a.txt the contents come to
    // 4294967290, still 5 below the 32-bit maximum, so the check has to allow for what the archive
    // stores besides the contents.
    fs::resize_file(folder.Path("src/huge.bin"), UINT32_MAX - 10);
    run = RunArc(folder.Path(), {"create", "out.arc", "src"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "brovel-arc: src: the files come to 4 GB or more, more than an archive holds\n");
    EXPECT_FALSE(fs::exists(folder.Path("out.arc")));

    // With the large file gone, the link is the only reason left to refuse.
    fs::remove(folder.Path("src/huge.bin"));
    Put("elsewhere.arc", "old");
    fs::create_symlink(folder.Path("elsewhere.arc"), folder.Path("link.arc"));
    run = RunArc(folder.Path(), {"create", "link.arc", "src"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "brovel-arc: link.arc: not a regular file\n");
    EXPECT_EQ(Get("elsewhere.arc"), "old");
}

TEST_F(ArcToolTest, ExtractRefusesNamesThatLeaveTheFolder) {
    std::vector<uint8_t> bytes = BuildArchive({{"ok.txt", {'o', 'k'}}});
    // The new entry copies the index record of OK.TXT, so it points at valid data and only its
    // name can be the cause of the refusal.
    PatchIndex(bytes, [](IGCDBNode* index) {
        // An entry named "../evil": the node ".." holding the item "evil".
        IGCDBDataBinary* good = static_cast<IGCDBDataBinary*>(index->FindData("OK.TXT"));
        ASSERT_EQ(index->GetBinaryData("../EVIL")->SetBytes(good->GetData(), good->GetSize()), kGOk);
    });
    WriteFileBytes(folder.Path("evil.arc"), bytes);
    // Extracting two levels deep gives ".." a place inside the test's folder: the entry would land
    // in out/EVIL, which is checked below.
    const ToolRun run = RunArc(folder.Path(), {"extract", "evil.arc", "out/inner"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("unsafe entry name"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder.Path("out/EVIL")));
}

// An entry that the index lists but whose data runs past the archive, and an inner archive
// that is cut short: each is named as the damage it is, in one line, and nothing else is
// left behind.
TEST_F(ArcToolTest, DamageIsNamedWhereItIs) {
    std::vector<uint8_t> inner = BuildArchive({{"x.txt", {'x'}}});
    // The index comes after the data, so losing the last 10 bytes damages the index of the inner
    // archive. The outer one is built around the shortened bytes and stays whole.
    inner.resize(inner.size() - 10);
    std::vector<uint8_t> bytes = BuildArchive({{"b.txt", {'b'}}, {"in.arc", inner}, {"pic/a.png", {'a'}}});
    // Only the size in the index changes, to 1048576; the data is still one byte. Listing
    // therefore prints the false size without complaint, and the fault shows when the entry is
    // read.
    PatchEntrySize(bytes, "PIC/A.PNG", 1 << 20);
    WriteFileBytes(folder.Path("d.arc"), bytes);

    const ToolRun list = RunArc(folder.Path(), {"list", "d.arc"});
    EXPECT_NE(list.out.find("PIC/A.PNG\t1048576\n"), std::string::npos) << list.out;
    EXPECT_EQ(RunArc(folder.Path(), {"cat", "d.arc", "b.txt"}).out, "b");
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"cat", "d.arc", "pic/a.png"},
         "brovel-arc: d.arc: damaged entry PIC/A.PNG: its data runs past the end of the archive\n"},
        {{"cat", "d.arc", "in.arc/x.txt"},
         "brovel-arc: d.arc/IN.ARC: damaged archive: it is cut short (its index lies past its end)\n"},
        {{"extract", "d.arc", "out"},
         "brovel-arc: PIC/A.PNG: damaged entry: its data runs past the end of the archive\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[2]);
        const ToolRun run = RunArc(folder.Path(), c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        // The damage is found before any output, so a caller that pipes cat gets no partial data.
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(fs::exists(folder.Path("log_system.txt")));
}

TEST_F(ArcToolTest, TheSettingsFileChoosesTheHeaderKey) {
    Put("src/a.txt", "a");
    Put("config.cfg", "[archive]\nheader_key=0f0e0d0c0b0a09080706050403020100\n");
    ASSERT_EQ(RunArc(folder.Path(), {"create", "keyed.arc", "src"}).status, 0);
    EXPECT_EQ(RunArc(folder.Path(), {"cat", "keyed.arc", "a.txt"}).out, "a");
    // Without the settings file the tool falls back to another key, and the archive made with the
    // configured one no longer opens.
    fs::remove(folder.Path("config.cfg"));
    EXPECT_EQ(RunArc(folder.Path(), {"list", "keyed.arc"}).status, 1);
    Put("config.cfg", "[archive]\nheader_key=nonsense\n");
    EXPECT_EQ(RunArc(folder.Path(), {"list", "keyed.arc"}).status, 1);
}

}  // namespace
