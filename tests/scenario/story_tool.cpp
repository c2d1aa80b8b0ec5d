#include "tests/scenario/story_tool.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

StoryRun PlayDemo(const std::string& arguments) {
    const char* binary = std::getenv("BROVEL_BINARY_DIR");
    EXPECT_NE(binary, nullptr);
    if (!binary) return {};
    // Tests run in parallel: each run has an error file of its own.
    std::string errFile = (std::filesystem::temp_directory_path() / "brovel-demo-story-XXXXXX").string();
    const int fd = mkstemp(errFile.data());
    EXPECT_GE(fd, 0);
    if (fd < 0) return {};
    close(fd);
    const std::string command = std::string("'") + binary + "/bin/brovel-story' '" + binary + "/game/scenario' " +
                                arguments + " 2>'" + errFile + "'";
    StoryRun run;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (!pipe) return run;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadText(errFile);
    std::filesystem::remove(errFile);
    return run;
}
