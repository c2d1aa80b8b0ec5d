#pragma once
#include <cstdint>
#include <vector>

#include "foundation/stream.h"

// Reads up to count bytes at the stream's position and seeks back to it: what a format
// check looks at without consuming anything. The bytes actually read.
uint32_t PeekStream(IGStream* stream, void* buffer, uint32_t count);

// Everything from the stream's position to its end, in one read. False when the stream
// delivers fewer bytes than its size promises.
bool ReadStreamRest(IGStream* stream, std::vector<uint8_t>& bytes);
