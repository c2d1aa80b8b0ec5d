#pragma once
#include <string>

// Writes the settings the demo game needs into "config.cfg" of the game folder (the
// module folder, the data archives, the additional archives, the window mode), keeping
// every other setting the file holds: the player writes its window position there. Then
// takes the archive header key from the file, so that the archives are written with the
// key the player will read them with. False with the reason.
bool WriteSettings(const std::string& gameFolder, std::string& error);
