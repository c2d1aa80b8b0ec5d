#pragma once
#include <string>

#include "tools/demo/game_content.h"

// Adds the story authored in UTF-8 under the folder (sheets and data tables, as
// "scenario/NAME.csv") to the content in the form the player reads: CP932 with CRLF line
// ends. text receives all of it (UTF-8), for the characters of the font file. False with
// the reason for a file that cannot be read or that Shift-JIS cannot write.
bool AddStory(const std::string& storyFolder, GameContent& content, std::string& text, std::string& error);
