#pragma once
#include <optional>
#include <string>

namespace platform {

// A message box drawn by zenity, with the desktop's own fonts, so that Japanese text reads
// on any display (SDL's own X11 box draws with the server's core fonts, which seldom hold
// it). Text and caption are UTF-8 and shown as plain text. A box with an owner, the X11 id
// of the game's window, stays above that window and holds its input until answered, so a
// full-screen game never hides it; 0 gives a free box. The answer, true for OK; none when
// zenity is missing or could not show the box.
std::optional<bool> ShowZenityBox(const std::string& text, const std::string& caption, bool withCancel,
                                  unsigned long owner);

}  // namespace platform
