#pragma once
#include <cstdint>

#include "imaging/geometry.h"

// Asks the question in an AvgCommonYesNo under the root job with the key, at the point
// (its top-left) or centred on the 800 x 600 screen, and returns true for Yes. The
// player's cancel action (Escape, the right button) answers No. The default button
// (-1 none, 0 No, 1 Yes) holds the focus while the dialog opens. False at once without a
// running application.
bool AskYesNo(const char* question, int32_t defaultButton, int32_t key, const GPoint* point);
