#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "scene/text/text_font_set.h"

// The texts of the save slots and the preview: their styles and the date line.

// The slot's date and short titles.
TextFontSet SlotTextStyle();
// A slot's chapter title is set smaller the longer it is, and lower in its rectangle so
// that the smaller text stays in the middle.
struct SlotTitleLook {
    TextFontSet style;
    int32_t drop = 0;  // pixels below the rectangle's top
};
SlotTitleLook SlotTitleLookFor(size_t titleBytes);
TextFontSet PreviewTitleStyle();
TextFontSet PreviewPageTextStyle();

// When the save was written, in local time: month, day, hour and minute with their units.
std::string SaveDateText(uint64_t fileTime);
