#pragma once
#include <string_view>

// Checks on paths built from data (scenario sheets, saves, archive indexes), which must
// stay inside the folders the game gave them. Paths are Shift-JIS with '/' and '\' as
// separators; a trail byte that equals '\' is no separator.

// False for an absolute path (one that begins with a separator) and for a path with a
// ".." component.
bool IsContainedPath(std::string_view path);

// IsContainedPath, and besides: not empty, no empty components (no separator at either
// end or two in a row) and no "." component. The form of a file's name inside a folder.
bool IsSafeRelativePath(std::string_view path);
