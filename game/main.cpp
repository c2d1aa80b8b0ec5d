#include <cstdio>
#include <string>

#include "game/program_run.h"
#include "platform/instance_lock.h"
#include "platform/no_display.h"

namespace {

std::string JoinArguments(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    // One player at a time: a second one ends at once, showing nothing and touching no file,
    // with one line so that whoever started it knows why nothing came up.
    platform::InstanceLock lock;
    switch (lock.Acquire("Brovel_APP")) {
    case platform::InstanceLock::Result::kAcquired: break;
    case platform::InstanceLock::Result::kAlreadyRunning:
        std::fputs("brovel: another player is already running, so this one ends\n", stderr);
        return 0;
    case platform::InstanceLock::Result::kFailed:
        std::fprintf(stderr, "brovel: cannot take the single-instance lock: %s\n", lock.GetError().c_str());
        return 1;
    }
    if (const std::string why = platform::NoDisplayReason(); !why.empty()) {
        std::fprintf(stderr, "brovel: %s\n", why.c_str());
        return 1;
    }
    return RunProgram([] { return ref_ptr<AppClass>(new AppClass); }, JoinArguments(argc, argv));
}
