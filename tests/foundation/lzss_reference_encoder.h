#pragma once
#include <cstdint>
#include <vector>

// A frozen copy of the original binary-tree encoder, kept plain and unoptimised. The
// stored data of every game depends on the exact bytes it produces, so the real encoder
// is held to it byte for byte. Returns the whole compressed form, with no capacity limit.
std::vector<uint8_t> ReferenceLzssEncode(const uint8_t* src, uint32_t srcSize);
