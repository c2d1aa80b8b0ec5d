#pragma once
#include <cstdint>

class IGScPlayer;

// Shows a notice (AvgCommonMsgBox) centred on (400, 260) under the root job with the key,
// and returns once it has closed and faded out. While it shows, the player dispatches a
// pending request each frame; the player may be null outside a game. Returns at once
// without a running application.
void ShowMessageBox(const char* text, int32_t mode, int32_t displayTimeMs, int32_t key, IGScPlayer* player);

// A notice with an OK button where the system would show a message box: it holds all
// input until it is answered, so no key, button or wheel reaches the game beneath it and no
// request runs; Return, Escape and its OK button answer it. Placed and faded as above.
void ShowHeldNotice(const char* text, int32_t key);
