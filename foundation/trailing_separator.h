#pragma once
#include <string>
#include <string_view>

// Folder paths in the engine's Shift-JIS text, where both '/' and '\' separate. Only a
// single-byte character counts: a double-byte character whose trail byte equals '\' is
// no separator.
bool EndsWithSeparator(std::string_view text);
// Appends '\' to a folder path that is not empty and does not end in a separator.
void EnsureTrailingSeparator(std::string& text);
