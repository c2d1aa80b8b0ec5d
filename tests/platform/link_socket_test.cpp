/*
 * Runs a local-socket listener and its senders against each other in one process. The fixture
 * prepares a private folder, and Exchange sends one message from a second thread while the test
 * thread keeps serving, so each test reads a whole round trip as one string. Around that, the
 * tests cover the size cap, the limit on open connections, what may be replaced at the socket's
 * path, and how that path is derived from a game folder.
 */
#include "platform/link_socket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "tests/platform/scoped_env.h"
#include "platform/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kCap = 64;

class LinkSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        // Listen refuses a folder that others can enter, so the mode is set explicitly before each
        // test.
        ASSERT_EQ(chmod(folder.Path().c_str(), 0700), 0);
    }

    // Sends from a thread of its own while the listener serves; the answer, or "failed: why".
    std::string Exchange(const std::string& message) {
        // SendLinkMessage waits for the answer, so it needs a thread of its own: the listener
        // makes progress only while this one calls Serve. A refusal by the listener is an answer
        // too, and comes back without the "failed: " prefix.
        auto sent = std::async(std::launch::async, [&] {
            std::string answer, why;
            return platform::SendLinkMessage(path, message, answer, &why) ? answer : "failed: " + why;
        });
        // The one-millisecond wait paces the loop, which serves until the sender has its result.
        while (sent.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            listener.Serve([this](const std::string& m) {
                served.push_back(m);
                return "got " + std::to_string(m.size());
            });
        return sent.get();
    }

    // The folder is declared first because the path is built from it, and it outlives the
    // listener, since members are destroyed in reverse order.
    platform::TempFolder folder{"brovel-link"};
    std::string path = folder.Path() + "/link.sock";
    platform::LinkListener listener;
    std::vector<std::string> served;
};

TEST_F(LinkSocketTest, EachConnectionCarriesOneMessageUpToTheCap) {
    ASSERT_TRUE(listener.Listen(path, kCap));
    struct stat st{};
    // lstat looks at the entry itself, so a symbolic link to a socket would not pass.
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Five letters, CR, LF and five letters make 12 bytes: line ends inside a message neither end
    // it nor get converted.
    EXPECT_EQ(Exchange("hello\r\nworld"), "got 12");
    EXPECT_EQ(Exchange(std::string(kCap, 'x')), "got 64");
    EXPECT_EQ(Exchange(std::string(kCap + 1, 'x')), "refused: the message is larger than 64 bytes");
    // A large message is drained, so its sender still hears why.
    EXPECT_EQ(Exchange(std::string(1 << 20, 'y')), "refused: the message is larger than 64 bytes");
    EXPECT_EQ(Exchange(""), "got 0");
    // The three are the 12-byte, the 64-byte and the empty message; the two refused ones never
    // reached the handler.
    EXPECT_EQ(served.size(), 3u);
}

TEST_F(LinkSocketTest, WithEverySlotTakenANewSenderHearsThePlayerIsBusyUntilAnIdlePeerIsLetGo) {
    ASSERT_TRUE(listener.Listen(path, kCap));
    // Eight peers that connect and send nothing.
    std::vector<int> idle;
    for (int i = 0; i < 8; ++i) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        // The connections succeed before any Serve call, because the kernel completes them into
        // the listening socket's backlog.
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        idle.push_back(fd);
    }
    // With an hour's allowance none of the eight counts as idle, so the newcomer is the one turned
    // away.
    listener.SetIdleWhenFull(std::chrono::hours(1));
    EXPECT_EQ(Exchange("first"), "refused: the player is busy with other senders; try again");
    // Idle at once: the newcomer takes a slot, and every idle peer hears why it was let go.
    listener.SetIdleWhenFull(std::chrono::milliseconds(0));
    EXPECT_EQ(Exchange("second"), "got 6");
    for (int fd : idle) {
        char buffer[128] = {};
        // One byte less than the buffer is read, so the zero fill still ends the string.
        EXPECT_GT(recv(fd, buffer, sizeof buffer - 1, 0), 0);
        EXPECT_STREQ(buffer, "refused: nothing came for a while and other senders waited\n");
        close(fd);
    }
}

TEST_F(LinkSocketTest, ClosingRemovesTheSocketAndSendersFindNoOne) {
    ASSERT_TRUE(listener.Listen(path, kCap));
    listener.Close();
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    std::string answer, why;
    EXPECT_FALSE(platform::SendLinkMessage(path, "x", answer, &why));
    EXPECT_EQ(why, "no player of this game folder is in link mode");
}

TEST_F(LinkSocketTest, OnlyAStaleSocketOfTheUserIsReplaced) {
    // A socket that its program left behind.
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        // Binding creates the socket's file, and closing the descriptor does not remove it; that
        // leaves a path at which nobody listens.
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(fd);
    }
    ASSERT_TRUE(listener.Listen(path, kCap));
    // Someone listens there now: a second listener leaves it alone.
    platform::LinkListener second;
    std::string why;
    EXPECT_FALSE(second.Listen(path, kCap, &why));
    EXPECT_NE(why.find("another player listens there"), std::string::npos) << why;
    EXPECT_EQ(Exchange("still here"), "got 10");
    listener.Close();

    // Anything else at the path is never removed.
    std::ofstream(path) << "notes";
    // The first listener has closed by now, so the refusal is due to the regular file alone.
    EXPECT_FALSE(second.Listen(path, kCap, &why));
    EXPECT_TRUE(fs::is_regular_file(path));
}

TEST_F(LinkSocketTest, TheFolderMustBelongToTheUserAlone) {
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    std::string why;
    EXPECT_FALSE(listener.Listen(path, kCap, &why));
    EXPECT_NE(why.find("does not belong to this user alone"), std::string::npos) << why;
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(LinkSocketTest, TheSocketIsNamedAfterTheGameFolderInTheRuntimeFolder) {
    ScopedEnv runtime("XDG_RUNTIME_DIR", folder.Path());
    // The folders have to exist: a missing game folder yields no path, as the last check shows.
    fs::create_directories(folder.Path() + "/game/sub");
    const auto game = platform::LinkSocketPath(folder.Path() + "/game");
    // "sub/.." leads back to the game folder, so both spellings must give one socket name.
    const auto again = platform::LinkSocketPath(folder.Path() + "/game/sub/..");
    const auto other = platform::LinkSocketPath(folder.Path() + "/game/sub");
    ASSERT_TRUE(game && again && other);
    EXPECT_EQ(fs::path(*game).parent_path(), folder.Path());
    EXPECT_EQ(*game, *again);
    EXPECT_NE(*game, *other);
    std::string why;
    EXPECT_FALSE(platform::LinkSocketPath(folder.Path() + "/missing", &why));
}

}  // namespace
