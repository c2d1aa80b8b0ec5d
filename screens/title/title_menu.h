#pragma once
#include <cstdint>

class IGScPlayer;

// The codes the title returns, one per button from the top.
enum TitleChoice : int32_t {
    kTitleNewGame = 1,
    kTitleLoad = 2,
    kTitleQuickLoad = 3,
    kTitleConfiguration = 4,
    kTitleGallery = 7,
    kTitleQuit = 13,
};

// The title menu: the title music, a white flash over the title picture, six buttons that
// slide in one after another and a cursor that follows the focus. Returns the code of the
// button chosen by mouse or keys, after capturing the screen as the next screen change's
// start; everything it built is gone by then. The gallery button cannot be chosen before
// an ending has been reached.
int32_t RunTitleMenu(IGScPlayer* player);
