#pragma once

// Loads the data transforms of secure.dll: first from the module folder beside the
// running tool, then from the current folder's, as the player finds it. False when
// neither loads.
bool LoadSecureModule();
