/*
 * Runs a child process and collects what it printed. RunTool points the child's standard output
 * and error at two files in a temporary folder, waits for the exit, and reads both files back
 * before that folder is removed on return.
 */
#include "platform/testing/tool_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/testing/temp_folder.h"

extern char** environ;

namespace platform {
namespace {

// A file that cannot be opened reads as empty text, so a run that never started gives empty
// output.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string BuiltTool(const char* name) {
    const char* binary = std::getenv("BROVEL_BINARY_DIR");
    return binary ? std::string(binary) + "/bin/" + name : std::string();
}

ToolRun RunTool(const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
    // The output goes through files of the run's own, so that runs side by side never meet.
    const TempFolder captured("brovel-tool-run");
    const std::string outPath = captured.Path("stdout"), errPath = captured.Path("stderr");
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must stay unchanged until the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Actions run in the order added: both files are opened before the child changes folder.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    ToolRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // An exit code of 3 gives 3; death by a signal gives -1.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadText(outPath);
    run.err = ReadText(errPath);
    return run;
}

}  // namespace platform
