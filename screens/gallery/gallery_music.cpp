/*
 * Fetches the music manager registered under kInstanceMusicMng through GLibIfSingleton.
 */
#include "screens/gallery/gallery_music.h"

#include "foundation/class_guids.h"
#include "foundation/glib_if_singleton.h"

IGMusicMng* AppMusicMng() { return GLibIfSingleton<IGMusicMng>::GetInstance(kInstanceMusicMng); }
