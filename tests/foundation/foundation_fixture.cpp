/*
 * Reads and writes whole files in binary mode for the tests, and makes large files without writing
 * their bytes.
 */
#include "foundation_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteSparseFile(const std::string& path, uint64_t size) {
    // Creates the file that resize_file needs and drops old content, so the whole length reads as
    // zeros.
    WriteFileBytes(path, {});
    std::filesystem::resize_file(path, size);
}
