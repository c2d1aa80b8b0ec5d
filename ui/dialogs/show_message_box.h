#pragma once
#include <cstdint>

class IGScPlayer;

// Shows a notice (AvgCommonMsgBox) centred on (400, 260) under the root job with the key,
// and returns once it has closed and faded out. While it shows, the player dispatches a
// pending request each frame; the player may be null outside a game. Returns at once
// without a running application.
void ShowMessageBox(const char* text, int32_t mode, int32_t displayTimeMs, int32_t key, IGScPlayer* player);
