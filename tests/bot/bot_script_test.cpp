/*
 * Checks the bot's script parser from both sides: one script using the commands must give the
 * exact list of parsed commands, and each faulty script must fail with the right line number and
 * message. The parser works on text alone, so no game or window is needed here.
 */
#include "tools/bot/bot_script.h"

#include <gtest/gtest.h>

#include "platform/virtual_keys.h"

namespace {

using Kind = BotCommand::Kind;

TEST(BotScriptTest, EachCommandReadsItsArguments) {
    const std::string script =
        "# a comment\r\n"
        "\n"
        "wait 1500\n"
        "key Return\n"
        "key q\n"
        "hold Ctrl\n"
        "release F12\n"
        "  click 0 599\n"
        "rclick 799 0\n"
        "move 10 20\n"
        "wheel -3\n"
        "type  なまえ Ab\n"
        "shot title-1.b_2\n"
        "close\n"
        "# after the end\n";
    BotScriptError error;
    const auto commands = ParseBotScript(script, error);
    ASSERT_TRUE(commands) << error.line << ": " << error.message;
    const struct {
        Kind kind;
        int line;
        int32_t x, y;
        uint8_t vk;
        std::string text;
    } expected[] = {
        {Kind::kWait, 3, 1500, 0, 0, ""},        {Kind::kKey, 4, 0, 0, win::VK_RETURN, ""},
        {Kind::kKey, 5, 0, 0, 'Q', ""},          {Kind::kHold, 6, 0, 0, win::VK_CONTROL, ""},
        {Kind::kRelease, 7, 0, 0, 0x7B, ""},     {Kind::kClick, 8, 0, 599, 0, ""},
        {Kind::kRightClick, 9, 799, 0, 0, ""},   {Kind::kMove, 10, 10, 20, 0, ""},
        {Kind::kWheel, 11, -3, 0, 0, ""},        {Kind::kType, 12, 0, 0, 0, " なまえ Ab"},
        {Kind::kShot, 13, 0, 0, 0, "title-1.b_2"}, {Kind::kClose, 14, 0, 0, 0, ""},
    };
    // Has to stop the test on a mismatch, because the loop below indexes expected by the position
    // in commands.
    ASSERT_EQ(commands->size(), std::size(expected));
    for (size_t i = 0; i < commands->size(); ++i) {
        const BotCommand& c = (*commands)[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.kind, expected[i].kind);
        EXPECT_EQ(c.line, expected[i].line);
        EXPECT_EQ(c.x, expected[i].x);
        EXPECT_EQ(c.y, expected[i].y);
        EXPECT_EQ(c.vk, expected[i].vk);
        EXPECT_EQ(c.text, expected[i].text);
    }
}

// Several cases sit just past a limit: x = 800 fails here while 799 passes above, and F13 fails
// while F12 passes. Names are case-sensitive, so Wait is unknown.
TEST(BotScriptTest, ABadLineIsNamedWithWhatIsWrong) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"Wait 3", "unknown command"},
        {"wait", "wait takes"},
        {"wait -1", "wait takes"},
        {"wait 10ms", "wait takes"},
        {"wait 99999999999", "wait takes"},
        {"key", "key takes one key name"},
        {"key Enter", "key takes one key name"},
        {"key F0", "key takes one key name"},
        {"key F13", "key takes one key name"},
        {"hold ab", "hold takes one key name"},
        {"click 800 0", "click takes X Y"},
        {"move 1", "move takes X Y"},
        {"rclick 1 2 3", "rclick takes X Y"},
        {"wheel 0", "wheel takes"},
        {"wheel 101", "wheel takes"},
        {"type", "type takes the text"},
        {"type \xff", "not UTF-8"},
        {"shot", "shot takes one file name"},
        {"shot ../up", "shot takes one file name"},
        {"shot .hidden", "shot takes one file name"},
        {"shot a b", "shot takes one file name"},
        {"close now", "close takes nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        BotScriptError error;
        // The bad line stands third, behind a valid command and a comment, so the expected line
        // number also proves that comments are counted.
        EXPECT_FALSE(ParseBotScript(std::string("wait 1\n# fine\n") + c.line + "\nwait 1\n", error));
        EXPECT_EQ(error.line, 3);
        EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
    }
    BotScriptError error;
    EXPECT_FALSE(ParseBotScript("close\n\nwait 1\n", error));
    EXPECT_EQ(error.line, 3);
}

}  // namespace
