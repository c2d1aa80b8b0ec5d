#pragma once
#include <string>

namespace platform {

// Engine paths are Shift-JIS text; names on the disk are UTF-8. A path that is not
// valid Shift-JIS is passed through byte for byte.
std::string NativePath(const std::string& enginePath);

}  // namespace platform
