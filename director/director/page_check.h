#pragma once
#include "foundation/cdb_node.h"

class GLibScTextWindow;
class IGScPlayer;
class ScEffectHost;
class ScEffectLine;

// Checks one page of the story without showing it and reports every problem as a script
// error through the host: its effect lines (checked, not run), a name or text that does
// not fit the text window (when there is one), backgrounds, event pictures, characters,
// cloths and faces missing from the player's tables, and, when the system setting
// "check_avg/behavior/check_fileexist" is 1, voice files that do not exist. A sequence
// command page is skipped. The text window is left cleared.
void CheckPageContent(IGCDBNode* page, IGScPlayer* player, ScEffectLine& effects, GLibScTextWindow* window,
                      ScEffectHost& host);
