#pragma once
#include <string>

namespace platform {

// Moves a file (native path) to the user's trash as the freedesktop trash does it: into
// "files" of the home trash ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash) with a
// ".trashinfo" record in "info", so that a file manager can put it back. A name already
// in the trash gets a number. False (and the file left where it was) when there is no
// home trash or it lies on another file system than the file.
bool MoveToTrash(const std::string& path, std::string* error = nullptr);

// The home trash folder; empty when neither XDG_DATA_HOME nor HOME is usable.
std::string HomeTrashFolder();

}  // namespace platform
