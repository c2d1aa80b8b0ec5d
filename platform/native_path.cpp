/*
 * Converts only paths holding a byte of 0x80 or above; pure ASCII returns unchanged.
 */
#include "platform/native_path.h"

#include "platform/text_encoding.h"

namespace platform {

std::string NativePath(const std::string& enginePath) {
    for (unsigned char c : enginePath)
        if (c >= 0x80) return Cp932ToUtf8(enginePath).value_or(enginePath);
    return enginePath;
}

}  // namespace platform
