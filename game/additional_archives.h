#pragma once
#include <string>

// Mounts the comma-separated archives of the settings' "archive/add": each joins the
// folder group its "alias" entry names, after the folders already there. Items are taken
// as written; an empty one, one without an alias (or with one too long to be a group's name)
// and one outside the game's folder are left out.
void MountAdditionalArchives(std::string list);
