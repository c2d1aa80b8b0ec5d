#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "runtime/ig_font.h"

// The Shift-JIS black down-pointing triangle, which the game's fonts draw as a heart.
inline constexpr uint32_t kHeartCode = 0x81A5;

// A font of the face at the pixel size, drawn at the game's fourfold scale; empty without
// a font maker or when no face can be opened (which the system log names).
ref_ptr<IGFont> MakeGameFont(int32_t size, const char* face);
// Draws the character with the interface picture at path; without the picture (or the
// font) the face's own glyph stays.
void SetGlyphPicture(IGFont* font, uint32_t code, const char* path);
