#pragma once

// The one quick save of the game, beside the numbered saves.
inline constexpr const char* kQuickSavePath = "save/quick.sav";
// The global mark that a quick save was made.
inline constexpr const char* kQuickSavedMark = "/tarvenqol/system/qsaved";
