#pragma once
#include "foundation/glib_guid.h"
#include "foundation/status.h"

// The text styles that the game's screens, dialogs and menus select by GUID; the number is
// the font's pixel height. All but the shaded one draw light text with a dark blue edge.
inline constexpr GLibGUID StylePreset10 = GLibGUID(0x0F13DAE2, 0x1493, 0x46AA, {0xB4, 0xD7, 0xF9, 0x14, 0xAA, 0x39, 0x80, 0x73});
inline constexpr GLibGUID StylePreset12 = GLibGUID(0x0B5884BF, 0xB128, 0x4B04, {0x8A, 0xB8, 0x91, 0x61, 0x7C, 0xD8, 0x97, 0x65});
inline constexpr GLibGUID StylePreset16 = GLibGUID(0x173F26B6, 0x2BF6, 0x4195, {0x9D, 0x5E, 0xD8, 0x9C, 0x11, 0x79, 0x80, 0xFD});
// The save preview's text: the same look as StylePreset16 under its own GUID.
inline constexpr GLibGUID StylePreset16Preview = GLibGUID(0x275272D3, 0x4F5E, 0x48F9, {0xB6, 0xB5, 0xE7, 0xC6, 0xE1, 0x11, 0x4A, 0x60});
// White to lavender with a soft edge and shadow.
inline constexpr GLibGUID StylePreset16Shade = GLibGUID(0x142A1190, 0x3550, 0x4905, {0x94, 0x6E, 0x09, 0x5C, 0x3B, 0xCF, 0xD4, 0xB4});
inline constexpr GLibGUID StylePreset20 = GLibGUID(0x48CB402C, 0x9444, 0x42C6, {0x8F, 0x14, 0x3F, 0x80, 0x0A, 0x78, 0x5F, 0xB3});

// Makes the 10, 12, 16 and 20 pixel fonts of the default face (the character ▼ drawn as a
// heart on the 12 and 16 pixel ones) and registers the six styles with the font maker.
// Registering again replaces them with identical ones, so every game start may call it.
// Always 0: a style that cannot be registered (no font maker) is simply not there.
GResult RegisterTextPresets();
