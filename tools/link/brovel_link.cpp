// brovel-link: sends one message of the debug link to the player of this game folder.
//   brovel-link FILE [--utf8]
// FILE holds the whole message (start marker, command, end marker) in the program's code
// page; with --utf8 it is UTF-8 text and is converted first. The player must run in the
// current folder and be in its link mode. Prints the player's answer. Exit status: 0 the
// player took the message, 1 it refused it or no player could be reached, 2 bad usage.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "foundation/sjis.h"
#include "platform/link_socket.h"
#include "scenario/debug_link_data.h"

namespace {

constexpr char kUsage[] =
    "usage: brovel-link FILE [--utf8]\n"
    "  sends FILE as one message to the player of this game folder in its link mode\n"
    "  --utf8  FILE is UTF-8 text: it is converted to the player's code page first\n";
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

int Fail(const std::string& why) {
    std::fprintf(stderr, "brovel-link: %s\n", why.c_str());
    return 1;
}

// The file's bytes; nothing when it cannot be read or is larger than a message may be.
std::optional<std::string> ReadMessage(const char* path, std::string& why) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        why = std::string(path) + ": cannot be read";
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > kDebugDataMaxBytes) {
        why = std::string(path) + ": larger than a message may be (" + std::to_string(kDebugDataMaxBytes) + " bytes)";
        return std::nullopt;
    }
    in.seekg(0);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = std::string(path) + ": cannot be read";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const bool utf8 = argc == 3 && std::strcmp(argv[2], "--utf8") == 0;
    if ((argc != 2 && !utf8) || argv[1][0] == '-') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string why;
    std::optional<std::string> message = ReadMessage(argv[1], why);
    if (!message) return Fail(why);
    if (utf8) {
        if (message->starts_with(kUtf8Mark)) message->erase(0, std::strlen(kUtf8Mark));
        message = Utf8ToSjis(*message);
        if (!message) return Fail(std::string(argv[1]) + ": not UTF-8 text that the player's code page can hold");
    }
    const std::optional<std::string> path = platform::LinkSocketPath(".", &why);
    if (!path) return Fail(why);
    std::string answer;
    if (!platform::SendLinkMessage(*path, *message, answer, &why)) return Fail(why);
    std::printf("%s\n", answer.c_str());
    return answer == kDebugDataAccepted ? 0 : 1;
}
