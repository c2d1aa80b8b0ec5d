/*
 * Carries one message per connection from a sender to the running player over a Unix stream
 * socket, and one answer back. LinkSocketPath gives both sides the same path for the same game
 * folder. On the player's side Listen makes the socket, and repeated calls to Serve move
 * everything forward without blocking: Read collects bytes per peer until the peer shuts its
 * sending side, then answers and closes, and Accept fills the free slots. SendLinkMessage is the
 * blocking counterpart, which sends, shuts its side and reads until the player closes.
 */
#include "platform/link_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/instance_lock.h"

namespace platform {
namespace {

constexpr size_t kMaxPeers = 8;
// A peer has this long to send its whole message; the player never blocks on it.
constexpr auto kPeerTime = std::chrono::seconds(10);
constexpr char kBusy[] = "refused: the player is busy with other senders; try again";
// How long a sender waits for the player to answer.
constexpr int kAnswerSeconds = 30;

// Call it before anything else that may change errno, close included.
std::string Why(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

bool ToAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // A path that exactly fills sun_path is refused too, which leaves room for the ending null
    // that memset has already put there.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

// Turns a path of any length into 64 bits, so the socket's name has a fixed length. Player and
// sender must compute it alike, or they will not meet.
uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// The kernel supplies the peer's user, not the peer itself. A failed query counts as another user.
bool SameUser(int fd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == geteuid();
}

// Whether a program listens on the socket at the path.
bool SomeoneListens(const std::string& path) {
    sockaddr_un address;
    if (!ToAddress(path, address)) return false;
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return false;
    // A socket file outlives the program that bound it, but connecting to it then fails; that
    // tells a leftover from a live listener.
    const bool listens = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return listens;
}

bool IsPrivateFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    struct stat st{};
    // A bare file name has an empty parent, which means the current folder.
    return lstat(folder.empty() ? "." : folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

void SendAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL turns a peer that has gone into an error instead of a SIGPIPE that would
        // end the program. MSG_DONTWAIT gives up when the peer's buffer is full, so the rest of
        // the text is dropped rather than waited for.
        const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0) return;
        sent += size_t(n);
    }
}

// Answers a peer that will not be served, and lets it go. What it sent so far is read
// first: a socket closed with unread data would reset the peer before it heard why.
void Refuse(int fd, const char* why) {
    char buffer[4096];
    // The descriptor comes from accept4 as non-blocking, so this ends when nothing more is
    // waiting.
    while (recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
    SendAll(fd, std::string(why) + "\n");
    close(fd);
}

}  // namespace

std::optional<std::string> LinkSocketPath(const std::string& gameFolder, std::string* error) {
    const std::optional<std::string> runtime = InstanceLock::RuntimeFolder(error);
    if (!runtime) return std::nullopt;
    std::error_code failure;
    // Resolves links and relative parts, so different spellings of one folder hash alike. It fails
    // when the folder does not exist.
    const std::string canonical = std::filesystem::canonical(gameFolder, failure).string();
    if (failure) {
        SetError(error, gameFolder + ": " + failure.message());
        return std::nullopt;
    }
    char name[48];
    // The name takes 34 characters, 16 of them the zero-padded hash, and fits the buffer with its
    // null.
    std::snprintf(name, sizeof name, "/brovel-link-%016llx.sock", static_cast<unsigned long long>(Fnv1a(canonical)));
    const std::string path = *runtime + name;
    sockaddr_un address;
    if (!ToAddress(path, address)) {
        SetError(error, path + ": too long for a socket");
        return std::nullopt;
    }
    return path;
}

bool LinkListener::Listen(const std::string& path, size_t maxMessage, std::string* error) {
    // Comes first so that listening again on the same path does not find our own socket and take
    // it for another player.
    Close();
    sockaddr_un address;
    if (!ToAddress(path, address)) {
        SetError(error, path + ": too long for a socket");
        return false;
    }
    if (!IsPrivateFolderOf(path)) {
        SetError(error, path + ": the folder does not belong to this user alone");
        return false;
    }
    struct stat st{};
    if (lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode) || st.st_uid != geteuid()) {
            SetError(error, path + ": something else is in the way");
            return false;
        }
        if (SomeoneListens(path)) {
            SetError(error, path + ": another player listens there");
            return false;
        }
        // bind fails when the path exists, so the leftover has to go first.
        unlink(path.c_str());
    }

    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        SetError(error, Why("socket"));
        return false;
    }
    // No peer can connect before listen, so the mode is already 0600 when the first one does.
    // lstat notes which file bind made, for Close to compare.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || chmod(path.c_str(), 0600) != 0 ||
        lstat(path.c_str(), &st) != 0 || listen(fd, SOMAXCONN) != 0) {
        SetError(error, Why(path.c_str()));
        close(fd);
        unlink(path.c_str());
        return false;
    }
    fd_ = fd;
    path_ = path;
    maxMessage_ = maxMessage;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    return true;
}

void LinkListener::Serve(const Responder& respond) {
    if (fd_ < 0) return;
    // What the peers sent is read before newcomers are taken, so that a peer is never
    // called idle while its message waits unread.
    std::erase_if(peers_, [&](Peer& peer) { return Read(peer, respond); });
    Accept();
}

void LinkListener::Accept() {
    for (;;) {
        const int peer = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0) return;
        // Another user's program is never heard.
        if (!SameUser(peer)) {
            close(peer);
            continue;
        }
        // With every slot taken, a peer that has sent nothing for a while makes room.
        if (peers_.size() >= kMaxPeers) LetIdlePeersGo();
        // Still full means that every peer was heard from recently, so the newcomer is the one
        // turned away.
        if (peers_.size() >= kMaxPeers) {
            Refuse(peer, kBusy);
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        // The deadline is fixed here and data does not extend it, while lastHeard moves with each
        // read. Starting lastHeard at now gives a silent newcomer the full idle time.
        peers_.push_back(Peer{peer, {}, false, now + kPeerTime, now});
    }
}

void LinkListener::LetIdlePeersGo() {
    const auto idleSince = std::chrono::steady_clock::now() - idleWhenFull_;
    std::erase_if(peers_, [&](const Peer& peer) {
        // With the default 1000 ms, at 6.0 s a peer last heard at 5.5 s stays and one last heard
        // at 5.0 s goes.
        if (peer.lastHeard > idleSince) return false;
        Refuse(peer.fd, "refused: nothing came for a while and other senders waited");
        return true;
    });
}

// Returning true makes Serve erase the peer, so the descriptor is closed on that path and stays
// open when false is returned.
bool LinkListener::Read(Peer& peer, const Responder& respond) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = recv(peer.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            peer.lastHeard = std::chrono::steady_clock::now();
            // Past the size, the rest is read only to be dropped, so the peer can finish
            // sending and hear the answer.
            if (peer.message.size() + size_t(n) > maxMessage_) peer.tooLarge = true;
            // The chunk that crosses the limit is dropped whole: with a limit of 100 and 90 bytes
            // held, 20 more set tooLarge and the message stays at 90.
            if (!peer.tooLarge) peer.message.append(buffer, size_t(n));
            continue;
        }
        std::string answer;
        // Zero means the peer has shut its sending side, which is the only mark of a complete
        // message.
        if (n == 0) {
            answer = peer.tooLarge ? "refused: the message is larger than " + std::to_string(maxMessage_) + " bytes"
                                   : respond(peer.message);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            // Nothing to read for now; the peer is kept for the next Serve until its time is up.
            if (std::chrono::steady_clock::now() < peer.deadline) return false;
            answer = "refused: the message did not end in time";
        }
        // After any other receive error the answer is empty, and the peer is closed without a
        // word.
        if (!answer.empty()) SendAll(peer.fd, answer + "\n");
        close(peer.fd);
        return true;
    }
}

void LinkListener::Close() {
    // Peers still sending are dropped without an answer.
    for (Peer& peer : peers_) close(peer.fd);
    peers_.clear();
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
    struct stat st{};
    if (lstat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) unlink(path_.c_str());
}

bool SendLinkMessage(const std::string& path, const std::string& message, std::string& answer, std::string* error) {
    answer.clear();
    sockaddr_un address;
    if (!ToAddress(path, address)) {
        SetError(error, path + ": too long for a socket");
        return false;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        SetError(error, Why("socket"));
        return false;
    }
    const timeval wait{kAnswerSeconds, 0};
    // The limits apply to each call, not to the whole exchange; a receive that times out ends the
    // reading loop below.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Either no socket file exists or one was left with no listener; to the sender both mean
        // the same.
        SetError(error, errno == ENOENT || errno == ECONNREFUSED ? "no player of this game folder is in link mode"
                                                                 : Why(path.c_str()));
        close(fd);
        return false;
    }
    // The message goes to no one but the user's own player.
    if (!SameUser(fd)) {
        SetError(error, path + ": the listener belongs to another user");
        close(fd);
        return false;
    }
    size_t sent = 0;
    while (sent < message.size()) {
        const ssize_t n = send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the answer below says why the player stopped reading
        sent += size_t(n);
    }
    // Ends the message. Without it Read would see no end and refuse the message once its deadline
    // passed.
    shutdown(fd, SHUT_WR);
    char buffer[512];
    for (;;) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, size_t(n));
    }
    close(fd);
    while (!answer.empty() && answer.back() == '\n') answer.pop_back();
    if (answer.empty()) {
        SetError(error, "the player did not answer");
        return false;
    }
    // True means only that an answer came; a refusal is an answer too.
    return true;
}

}  // namespace platform
