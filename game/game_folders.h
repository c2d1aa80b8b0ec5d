#pragma once
#include "foundation/cdb_node.h"

class ConfigInfo;

// Where the game's files are found, as the settings file names them: the folders that the
// player's settings node hands to the stream manager ("folder/scenario", "pic", "se",
// "voice", "music", "parts" and "score"), and the stream manager's picture groups "pic"
// and "parts". Shared by the player's start-up and the tools that read a game as it does.
void WriteGameFolders(const ConfigInfo& config, IGCDBNode* settings);
void SetGamePictureFolders(const ConfigInfo& config);
