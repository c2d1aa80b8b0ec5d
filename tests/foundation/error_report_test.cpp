/*
 * Checks the text helpers, the error and debug sinks, and the log file. Error reports go through a
 * message box recorder, which lets the tests read text and caption without showing a window. The
 * fatal path is caught by an exit handler that throws, and debug output by capturing stderr. Log
 * file tests work in a temporary folder and read the file back between lines to see when it is
 * created, replaced and flushed.
 */
#include "foundation/error_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/static_objects.h"
#include "platform/testing/temp_folder.h"
#include "tests/foundation/message_box_recorder.h"

namespace {

// Thrown by the exit handler to carry the exit code out of FatalError and back into the test.
struct FatalExit {
    int code;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ErrorReport, FormatToString) {
    const std::string text = FormatToString("%d-%s", 7, "ab");
    EXPECT_EQ(text, "7-ab");
    EXPECT_EQ(text.size(), 4u);
    EXPECT_EQ(FormatToString("%s", std::string(5000, 'x').c_str()).size(), 5000u);
    EXPECT_EQ(FormatToString("%ls", L"\u00e9"), "");  // cannot be formatted in the C locale
}

TEST(ErrorReport, AFormatWithoutArgumentsWritesADoublePercentOnceAndNoOtherConversion) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"100%%", "100%"},
        {"%%%%%", "%%%"},
        {"%d %s %n", "%d %s %n"},  // nothing to read them from
        {"a%", "a%"},
        {"\x82\xa0%%", "\x82\xa0%"},
    };
    // Pairs are taken from the left: five percent signs are two pairs and a single one, which
    // leaves three.
    for (const Case& c : cases) EXPECT_EQ(FormatWithoutArguments(c.in), c.out) << c.in;
}

TEST(ErrorReport, TrimString) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"\t a\r\n", "a"},
        {" \t\n\r\f", ""},
        {"", ""},
        {"\va ", "\va"},  // a vertical tab stays
        {"  a b  ", "a b"},
        {"\x82\xa0 ", "\x82\xa0"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimString(c.in), c.out);
}

TEST(ErrorReport, OneBoxPerReportWithTheSinksCaption) {
    MessageBoxRecorder boxes;
    ReportError("missing file %s", "bg01.pgx");
    ReportError("%s", "100% sure");  // data text is an argument, never a format
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, "missing file bg01.pgx");
    EXPECT_EQ(boxes.boxes[0].caption, GetErrorSink().caption);
    EXPECT_EQ(GetErrorSink().caption, "\x83\x47\x83\x89\x81\x5b");
    EXPECT_EQ(boxes.boxes[1].text, "100% sure");

    // A sink that is not enabled shows no box, so the count stays at two.
    ErrorSink quiet{false, "quiet"};
    ReportError(quiet, "nothing %d", 1);
    EXPECT_EQ(boxes.boxes.size(), 2u);
}

TEST(ErrorReport, FatalErrorShowsTwoBoxesThenEndsWithMinusOne) {
    MessageBoxRecorder boxes;
    SetFatalExitHandler([](int code) { throw FatalExit{code}; });
    try {
        FatalError("app", "service %d failed", 3);
        FAIL() << "FatalError returned";
    } catch (const FatalExit& exit) {
        EXPECT_EQ(exit.code, -1);
    }
    // The handler is cleared before the ASSERT below, which would leave the test early on failure.
    SetFatalExitHandler(nullptr);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, "service 3 failed");
    EXPECT_EQ(boxes.boxes[0].caption, boxes.boxes[1].caption);
    EXPECT_NE(boxes.boxes[1].text, boxes.boxes[0].text);
}

TEST(ErrorReport, DebugPrintAddsALineFeed) {
    testing::internal::CaptureStderr();
    DebugPrint(GetDebugSink(), "notice %d", 5);
    // The captured text must hold the first line alone, which shows that a disabled sink prints
    // nothing.
    ErrorSink off{false, ""};
    DebugPrint(off, "hidden");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "notice 5\n");
}

using platform::TempFolder;

class LogFileTest : public ::testing::Test {
protected:
    TempFolder folder{"brovel-log"};
    // Built from folder, so it has to be declared after it: members are initialised in order of
    // declaration.
    std::string path = folder.Path("log_device.txt");
};

TEST_F(LogFileTest, FirstLineReplacesThePreviousRunAndLinesEndWithALineFeed) {
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the log starts.
    std::ofstream(path) << "last run's lines\n";
    {
        LogFile log(path);
        EXPECT_EQ(ReadFile(path), "last run's lines\n");  // nothing happens before the first line
        log.Print("mode %dx%d", 800, 600);
        // The log is still open here, so the line is visible only because Print does not hold it
        // back.
        EXPECT_EQ(ReadFile(path), "mode 800x600\n");  // flushed at once
        log.Print("%s", "second \x83\x65\x83\x58\x83\x67");  // Shift-JIS inside, UTF-8 for the reader
    }
    EXPECT_EQ(ReadFile(path), "mode 800x600\nsecond テスト\n");
    {
        // A new LogFile on the same path starts the file over; lines are appended only within one
        // object.
        LogFile nextRun(path);
        nextRun.Print("again");
    }
    EXPECT_EQ(ReadFile(path), "again\n");
}

TEST_F(LogFileTest, LineThatCannotBeWrittenIsLostAndTheNextTriesAgain) {
    // The folder does not exist yet, so the first line has nowhere to go. It is dropped, not
    // queued: once the folder is there, the file holds "kept" alone.
    const std::string inMissingFolder = folder.Path("later/log_system.txt");
    LogFile log(inMissingFolder);
    log.Print("lost");
    std::filesystem::create_directories(folder.Path("later"));
    log.Print("kept");
    EXPECT_EQ(ReadFile(inMissingFolder), "kept\n");

    LogFile disabled(path);
    disabled.enabled = false;
    disabled.Print("nothing");
    // A disabled log does not even create its file.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(StaticObjects, ProcessWideObjects) {
    EXPECT_EQ(GetSystemLog().GetFileName(), "log_system.txt");
    EXPECT_EQ(GetDeviceLog().GetFileName(), "log_device.txt");
    EXPECT_TRUE(GetErrorSink().enabled);
    EXPECT_TRUE(GetDebugSink().enabled);
    EXPECT_TRUE(GetRememberedHeroGivenName().empty());
    EXPECT_TRUE(GetRememberedHeroFamilyName().empty());
}

}  // namespace
