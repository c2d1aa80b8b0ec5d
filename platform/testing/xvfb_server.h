#pragma once
#include <sys/types.h>

#include <memory>
#include <string>

namespace platform {

// An X server of its own for the GPU presenter's smoke test and benchmark: Xvfb picks a
// free display number and reports it through a pipe. While it lives, DISPLAY names it and
// SDL is told to use X11; both come back as they were when it goes, with the server.
class XvfbServer {
public:
    // Null, with the reason in why, when Xvfb is missing or does not come up.
    static std::unique_ptr<XvfbServer> Start(std::string& why);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& GetDisplay() const { return display_; }

private:
    XvfbServer(pid_t pid, std::string display);

    pid_t pid_;
    std::string display_;
    std::string oldDisplay_;
    std::string oldDriver_;
    bool hadDisplay_;
    bool hadDriver_;
};

}  // namespace platform
