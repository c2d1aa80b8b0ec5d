/*
 * Starts the built brovel-story tool for tests; PlayDemo puts the demo's scenario folder ahead of
 * the caller's arguments and passes the list to RunStory.
 */
#include "tests/scenario/story_tool.h"

#include <cstdlib>

StoryRun RunStory(const std::vector<std::string>& arguments) {
    return platform::RunTool(platform::BuiltTool("brovel-story"), arguments);
}

StoryRun PlayDemo(const std::vector<std::string>& arguments) {
    // A null result must not reach std::string, so an unset variable means the current directory.
    const char* binary = std::getenv("BROVEL_BINARY_DIR");
    std::vector<std::string> all{std::string(binary ? binary : ".") + "/game/scenario"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunStory(all);
}
