#pragma once

class IGScPlayer;

// The game's system functions during play, as pop-up menus (AvgCommonMenu) under the
// root job. Each waits, frame by frame, until the player chooses or cancels, then posts
// the choice's request to the player ("return", "config", "volume", "win_hide",
// "skip_to_menu", "save", "load") or asks the main window to close, and returns once the
// menu has faded out. During an event replay from the gallery there is no save or load,
// and the first item ends the replay. Without a running application they return at once.

// Next to the toolbar, at the edge the settings put it.
void RunToolbarSystemMenu(IGScPlayer* player);
// At the pointer, kept on the screen; with the sound settings too.
void RunSystemMenu(IGScPlayer* player);
