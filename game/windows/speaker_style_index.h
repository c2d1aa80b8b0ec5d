#pragma once
#include <cstdint>
#include <string_view>

// Which entry of the speaker style table a page uses. The key is the speaker's true name
// (or the shown name when there is none), as Shift-JIS: empty for narration.
int32_t SpeakerStyleIndex(std::string_view key);

// Narration in the other-viewpoint frame takes the style of the viewpoint person; a person
// outside 0 to 4 counts as 0.
int32_t ViewpointStyleIndex(int32_t person);
