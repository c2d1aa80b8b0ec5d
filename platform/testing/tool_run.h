#pragma once
#include <string>
#include <vector>

namespace platform {

// What one run of a command-line tool gave: its standard output, its error output and its
// exit status (-1 when it could not be started or did not exit by itself).
struct ToolRun {
    std::string out;
    std::string err;
    int status = -1;
};

// The path of a tool the build made, bin/NAME under BROVEL_BINARY_DIR (which the test
// runner sets); empty without that variable.
std::string BuiltTool(const char* name);

// Runs the program with the arguments, without a shell, in the folder (the current one
// when empty), and waits for it.
ToolRun RunTool(const std::string& program, const std::vector<std::string>& args, const std::string& folder = {});

}  // namespace platform
