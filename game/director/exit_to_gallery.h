#pragma once

// The exit code with which the story leaves a scene for the gallery; the game goes on at
// the row after that $exit once the gallery closes.
inline constexpr char kExitToGallery[] = "_AbortSubtitle_for_Memory_";
