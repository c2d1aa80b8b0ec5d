#pragma once
#include <string>

// What one run of brovel-story gave: its output, its error output and its exit status
// (-1 when it could not be run).
struct StoryRun {
    std::string out;
    std::string err;
    int status = -1;
};

// Plays the built demo story with brovel-story as an author would; the arguments are
// passed through a shell, so file names in them are quoted by the caller.
StoryRun PlayDemo(const std::string& arguments);
