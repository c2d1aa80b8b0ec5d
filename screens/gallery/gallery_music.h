#pragma once
#include "runtime/sound/ig_music_mng.h"

// The gallery's own music: its file in the music table, and its path.
inline constexpr char kGalleryMusicFile[] = "bgm_01.wav";
inline constexpr char kGalleryMusicPath[] = "music/bgm_01.wav";

// The application's music manager; null without one.
IGMusicMng* AppMusicMng();
