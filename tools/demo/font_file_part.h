#pragma once
#include <string>

// Writes the pre-rendered font file "font/message24.gfnt" into the game folder: the
// default face at the message window's body size (24 pixels) for printable ASCII, the
// full-width symbols, digits, Latin letters, hiragana and katakana, and every character the
// story's text holds. False with the reason.
bool WriteFontFile(const std::string& gameFolder, const std::string& storyText, std::string& error);
