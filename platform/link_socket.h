#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The debug link between a sheet editor's sender and the running player: a Unix stream
// socket in the user's private runtime folder. Only peers of the same user are served;
// each connection carries one message (all that the peer sends before it shuts its
// side), at most a set size, and gets a one-line answer back.

// The socket for the player of a game folder, named after the folder's canonical path so
// that a sender run in the same folder finds it. Empty (and why) when there is no private
// runtime folder or the path would not fit a socket address.
std::optional<std::string> LinkSocketPath(const std::string& gameFolder, std::string* error = nullptr);

class LinkListener {
public:
    // The answer for a whole message.
    using Responder = std::function<std::string(const std::string& message)>;

    LinkListener() = default;
    LinkListener(const LinkListener&) = delete;
    LinkListener& operator=(const LinkListener&) = delete;
    ~LinkListener() { Close(); }

    // Makes the socket at the path with mode 0600, in a folder that belongs to the user
    // alone. A socket left behind by a program that ended is replaced; a socket someone
    // listens on, or anything else at the path, is left alone and refuses.
    bool Listen(const std::string& path, size_t maxMessage, std::string* error = nullptr);
    bool IsListening() const { return fd_ >= 0; }
    // Serves without waiting: takes the peers that connected, reads what they sent so far
    // and answers each message that is complete with what respond gives for it. A message
    // over the size, or one that does not end in time, is refused without reaching respond.
    void Serve(const Responder& respond);
    // Stops listening, lets every peer go and removes the socket.
    void Close();
    // Once every slot is taken, a peer that has sent nothing for this long is let go to
    // make room for a newcomer, who is told the player is busy when none is.
    void SetIdleWhenFull(std::chrono::milliseconds idle) { idleWhenFull_ = idle; }

private:
    struct Peer {
        int fd = -1;
        std::string message;
        bool tooLarge = false;
        std::chrono::steady_clock::time_point deadline;
        std::chrono::steady_clock::time_point lastHeard;
    };

    void Accept();
    void LetIdlePeersGo();
    // True when the peer is done with (answered or gone).
    bool Read(Peer& peer, const Responder& respond);

    int fd_ = -1;
    std::string path_;
    size_t maxMessage_ = 0;
    // The socket file we made, so that Close never removes another one put at the path.
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
    std::vector<Peer> peers_;
    std::chrono::milliseconds idleWhenFull_{1000};
};

// Sends the message to the listener at the path and waits for its answer. False (and
// why) when no listener of this user is there or the answer does not come.
bool SendLinkMessage(const std::string& path, const std::string& message, std::string& answer,
                     std::string* error = nullptr);

}  // namespace platform
