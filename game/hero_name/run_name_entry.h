#pragma once

class IGScPlayer;

// The story's "$name_entry": asks whether to keep the hero's current name, enter a new
// one or go back to the default, until the player keeps one. A name differing from the
// story's default, and passing the name's rules, turns the name substitution on and is
// stored as the current name (local "namemod/current/...") and as the one offered next
// time (global "namemod/last_enter/..."); the default turns the substitution off.
// Returns true: the story goes on. Without a running application or a player nothing is
// asked and nothing changes.
bool RunNameEntry(IGScPlayer* player);
