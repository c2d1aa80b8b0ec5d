#pragma once
#include <cstdint>

// 32-bit status codes of every interface operation: negative means failure.
using GResult = int32_t;

inline constexpr GResult kGOk = 0;
inline constexpr GResult kGFail = static_cast<GResult>(0x80004005u);          // general failure
inline constexpr GResult kGNoObject = static_cast<GResult>(0x80010002u);      // factory returned nothing
inline constexpr GResult kGModuleFailed = static_cast<GResult>(0x80010100u);  // library or entry missing
inline constexpr GResult kGModuleAlready = static_cast<GResult>(0x00010100u); // module already loaded

inline constexpr bool GSucceeded(GResult r) { return r >= 0; }
inline constexpr bool GFailed(GResult r) { return r < 0; }
