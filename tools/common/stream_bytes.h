#pragma once
#include <cstdint>
#include <vector>

#include "foundation/stream.h"

// Everything the stream holds, from its start (the stream is left at its end).
std::vector<uint8_t> StreamBytes(IGStream* stream);
