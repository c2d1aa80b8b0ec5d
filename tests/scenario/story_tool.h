#pragma once
#include <string>
#include <vector>

#include "platform/testing/tool_run.h"

// What one run of brovel-story gave.
using StoryRun = platform::ToolRun;

// Runs brovel-story with the arguments as an author would, without a shell.
StoryRun RunStory(const std::vector<std::string>& arguments);
// Plays the built demo story: its scenario folder, then the arguments.
StoryRun PlayDemo(const std::vector<std::string>& arguments);
