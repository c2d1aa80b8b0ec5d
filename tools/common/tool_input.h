#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Reads a tool's input file whole. The engine counts sizes in 32 bits, so a file larger
// than 4 GB is refused from its size, before a byte of it is read; a stream without a size
// (a pipe) that runs past 4 GB is refused there. A folder is refused too. False with the
// reason in error.
bool ReadToolInput(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
