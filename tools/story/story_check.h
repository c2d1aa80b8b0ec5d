#pragma once
#include <optional>

// brovel-story DIR --check: checks the story as the player's checker does, without a
// window, with the file-existence section and each page as a director checks it (effect
// lines, pictures, characters, cloths, faces and voice files; not the fit of name and
// text, which needs the game's window), and prints where the report "debug.txt" went
// (the folder that holds DIR). Its exit status: 0 when the story has no error (no row
// with script errors, no file missing; unused table entries do not count), 1 when it has
// one or the story or the report cannot be read or written. Nothing when the arguments
// are not this command.
std::optional<int> RunStoryCheck(int argc, char** argv);
