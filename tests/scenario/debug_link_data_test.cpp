/*
 * Pins how debug data text is recognised and then parsed, with no socket or player involved. These
 * are separate steps: IsDebugDataMessage looks only at the two markers, while ParseDebugData
 * yields a DebugCommand whose kind decides which of its other fields carry meaning. Each test runs
 * hand-built messages through one step and compares the fields that matter for the expected kind.
 */
#include "scenario/debug_link_data.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kBegin = "###AVG_DEBUG_EXCEL_DATA_BEGIN###";
const std::string kEnd = "###AVG_DEBUG_EXCEL_DATA_END###";

// The end marker follows the body directly, so a body has to bring its own last line break.
std::string Message(const std::string& body) { return kBegin + "\r\n" + body + kEnd; }

TEST(DebugLinkData, TheLinkTakesOnlyTextBetweenItsMarkers) {
    const struct {
        std::string text;
        bool taken;
    } cases[] = {
        {Message("exec_this\r\n"), true},
        {kBegin + "\n" + kEnd, true},  // taken, and then found malformed
        {kBegin + kEnd, true},
        {kBegin + "\r\nexec_this\r\n", false},
        {"x" + Message(""), false},
        {"###avg_debug_excel_data_begin###\r\n" + kEnd, false},
        {kEnd + kBegin, false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsDebugDataMessage(c.text), c.taken) << c.text;
}

TEST(DebugLinkData, CommandsAndTheirErrors) {
    using Kind = DebugCommand::Kind;
    // The command word is matched by case, so Exec_this is invalid, while EnD still closes a
    // sheet. An exec_this without a begin line gives error case 0; one whose rows never reach an
    // end line gives 1.
    const struct {
        std::string text;
        Kind kind;
        int32_t errorCase;
    } cases[] = {
        {kBegin + "\n" + "exec_this\r\n" + kEnd, Kind::kMalformed, 0},
        {Message("exec_this\r\nrows\r\nend\r\n"), Kind::kSheetError, 0},
        {Message("exec_this\r\nbegin\r\nrow\r\n"), Kind::kSheetError, 1},
        {Message("Exec_this\r\nbegin\r\nend\r\n"), Kind::kInvalid, 0},
        {Message("exec_this\r\nbegin\r\nEnD\r\n"), Kind::kExecThis, 0},
        {Message("exec_from,main,120\r\n"), Kind::kExecFrom, 0},
        {Message("run\r\n"), Kind::kInvalid, 0},
    };
    for (const auto& c : cases) {
        const DebugCommand command = ParseDebugData(c.text);
        EXPECT_EQ(command.kind, c.kind) << c.text;
        // For the other kinds the 0 in the table is only filler.
        if (c.kind == Kind::kSheetError) {
            EXPECT_EQ(command.errorCase, c.errorCase) << c.text;
        }
    }
}

TEST(DebugLinkData, TheSheetIsCollectedWithoutEmptyLines) {
    // "end" counts only at the start of a line; Shift-JIS text is copied whole.
    const DebugCommand spaced = ParseDebugData(
        Message("exec_this\r\nbegin\r\n%line%,%seq%,%text%\r\n\r\n\n10,,\x82\xa0 the end\r\r\n\r\nEND\r\n"));
    const DebugCommand tight =
        ParseDebugData(Message("exec_this\r\nbegin\r\n%line%,%seq%,%text%\n10,,\x82\xa0 the end\nend\r\n"));
    ASSERT_EQ(spaced.kind, DebugCommand::Kind::kExecThis);
    // Both LF and CR LF input come out as CR LF, and the extra CR in "\r\r\n" is dropped.
    EXPECT_EQ(spaced.sheetText, "%line%,%seq%,%text%\r\n10,,\x82\xa0 the end\r\n");
    EXPECT_EQ(tight.sheetText, spaced.sheetText);
}

TEST(DebugLinkData, ExecFromNamesASheetAndARow) {
    // Spaces before the number are skipped, so "  7" gives 7, and an empty number gives 0.
    const struct {
        std::string body;
        std::string sheet;
        int32_t row;
    } cases[] = {
        {"exec_from,main,120\r\n", "main", 120},
        {"exec_from,\x93\xfa\x96\x7b,  7\r\n", "\x93\xfa\x96\x7b", 7},
        {"exec_from,main,\r\n", "main", 0},
        // Without a second comma the name runs on to the end, and no row number follows.
        {"exec_from,main\r\n", "main\r\n" + kEnd, 0},
    };
    for (const auto& c : cases) {
        const DebugCommand command = ParseDebugData(Message(c.body));
        EXPECT_EQ(command.kind, DebugCommand::Kind::kExecFrom) << c.body;
        EXPECT_EQ(command.sheetName, c.sheet) << c.body;
        EXPECT_EQ(command.row, c.row) << c.body;
    }
}

}  // namespace
