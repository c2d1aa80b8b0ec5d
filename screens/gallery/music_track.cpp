/*
 * Copies one entry of the music table into a MusicTrack, finding it by a path such as "music/7/".
 */
#include "screens/gallery/music_track.h"

#include "foundation/error_report.h"

bool ReadMusicTable(IGCDBNode* table, int32_t number, MusicTrack& track) {
    IGCDBNode* entry = table ? table->GetNode(FormatToString("music/%d/", int(number)).c_str()) : nullptr;
    // Without a table or an entry, track is left untouched, so its earlier contents remain.
    if (!entry) return false;
    track.number = number;
    track.info = entry->GetStringData("info")->GetString();
    track.filename = entry->GetStringData("filename")->GetString();
    track.loop = entry->GetLongData("loop")->GetValue();
    track.volume = entry->GetLongData("volume")->GetValue();
    track.startPosition = entry->GetLongData("start_pos")->GetValue();
    track.title = entry->GetStringData("title")->GetString();
    return true;
}
