/*
 * Reads a file in 1 MB pieces, testing the size limit both before and during the read, because
 * only a regular file tells its size up front.
 */
#include "tools/common/tool_input.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

constexpr char kTooLarge[] = "larger than 4 GB";
constexpr size_t kPiece = 1 << 20;

}  // namespace

bool ReadToolInput(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    if (fs::is_directory(status)) {
        error = "is a folder";
        return false;
    }
    if (fs::is_regular_file(status) && fs::file_size(path, code) > UINT32_MAX) {
        error = kTooLarge;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    bytes.clear();
    while (in) {
        const size_t at = bytes.size();
        if (at > UINT32_MAX) {
            error = kTooLarge;
            return false;
        }
        // Grows by a full piece, then cuts back to what arrived: 1.5 MB gives one full piece and
        // one half. The short read also ends the loop.
        bytes.resize(at + kPiece);
        in.read(reinterpret_cast<char*>(bytes.data() + at), std::streamsize(kPiece));
        bytes.resize(at + size_t(in.gcount()));
    }
    // Reaching the end is normal; only bad() means a failed read. The last piece may have crossed
    // the limit.
    if (in.bad() || bytes.size() > UINT32_MAX) {
        error = in.bad() ? "read error" : kTooLarge;
        return false;
    }
    return true;
}
