#pragma once
#include <cstdint>
#include <string>

#include "foundation/ref_ptr.h"
#include "scene/text/glib_text_sprite.h"

// One page of the history screen, read lazily from its stored page node. Entry 0 is the
// newest page and ends at content y 0; older entries lie above it, at negative y.
struct HistoryEntry {
    int32_t index = 0;
    int32_t y = 0;
    int32_t height = 0;
    // Only while the entry is near the visible band.
    ref_ptr<GLibTextSprite> sprite;
    std::string name;
    std::string text;
    std::string voice;
    int32_t volume = 0;
    bool loaded = false;
};
