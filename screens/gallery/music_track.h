#pragma once
#include <cstdint>
#include <string>

#include "foundation/cdb_node.h"

// One entry of the game's music table.
struct MusicTrack {
    int32_t number = 0;
    std::string info;
    std::string filename;
    int32_t loop = 0;
    int32_t volume = 0;
    int32_t startPosition = 0;
    std::string title;
};

// False when the table has no entry "music/<number>/". An entry that lacks an item reads
// it as empty or 0.
bool ReadMusicTable(IGCDBNode* table, int32_t number, MusicTrack& track);
