#pragma once
#include <cstdint>

// Bounds on the decorations of text and pictures (outline, shadows, blur), whose sizes may
// come from data: each grows the decorated image, and the outline's mask costs
// (2e + 1)² reads a pixel. Nothing legible needs more.
inline constexpr int32_t kMaxEdgeSize = 16;
inline constexpr int32_t kMaxShadowOffset = 256;
inline constexpr int32_t kMaxBlur = 64;
