#pragma once

namespace platform {

// Keeps the ALSA library's own complaints off standard error from now on. Looking for an
// output on a machine without a sound card makes it print a line for each device it tries;
// the sound device reports the missing output once, in the system log. Does nothing where
// the library is not installed.
void SilenceAlsaErrors();

}  // namespace platform
