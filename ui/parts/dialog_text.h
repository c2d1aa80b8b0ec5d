#pragma once
#include <string>

#include "foundation/glib_guid.h"
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"

// A dialog's text typeset as written (it is the system's or the player's, never read for
// tags) with the style pair, 5 pixels of margin all round, into a picture of just its
// size; empty when it cannot be drawn.
ref_ptr<IGBg> RenderDialogText(const std::string& text, const GLibGUID& body, const GLibGUID& ruby);
