#pragma once
#include <cstdint>

#include "imaging/geometry.h"

class GLibRootJob;
class GLibScWindow;

// Adds a question window under the root job with the key, lets one hidden frame lay it
// out so that its size is known, and shows it at the point (its top-left) or centred on
// the 800 x 600 screen.
void PlaceDialog(GLibRootJob& root, GLibScWindow& dialog, int32_t key, const GPoint* point);
