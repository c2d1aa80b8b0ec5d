#pragma once
#include <cstdint>
#include <string>

#include "scenario/save_thumbnail.h"

// A frame (rows of B, G, R, A bytes) as an opaque PNG file, written whole or not at all.
// False, with the reason in error, when it cannot be encoded or written.
bool WriteFramePng(const SaveThumbnail& frame, const std::string& path, std::string& error);
// A checksum of the frame's colours (FNV-1a over B, G, R of every pixel), so that runs
// can be compared without the files.
uint64_t FrameChecksum(const SaveThumbnail& frame);
