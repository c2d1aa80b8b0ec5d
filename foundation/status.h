#pragma once
#include <cstdint>

// 32-bit status codes of every interface operation: negative means failure. The type is
// [[nodiscard]], so a dropped status is named by the compiler however the call is made
// (virtual, through a pointer, or direct).
enum [[nodiscard]] GResult : int32_t {};

inline constexpr GResult kGOk = static_cast<GResult>(0);
inline constexpr GResult kGFalse = static_cast<GResult>(1);           // succeeded with nothing to do
inline constexpr GResult kGFail = static_cast<GResult>(0x80004005u);          // general failure
inline constexpr GResult kGNoObject = static_cast<GResult>(0x80010002u);      // factory returned nothing
inline constexpr GResult kGModuleFailed = static_cast<GResult>(0x80010100u);  // library or entry missing
inline constexpr GResult kGModuleAlready = static_cast<GResult>(0x00010100u); // module already loaded

inline constexpr bool GSucceeded(GResult r) { return r >= 0; }
inline constexpr bool GFailed(GResult r) { return r < 0; }
