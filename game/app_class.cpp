#include "game/app_class.h"

#include "game/display_screen_image.h"
#include "scenario/save_thumbnail.h"

GResult AppClass::Init() {
    const GResult result = GLibApp::Init();
    SetScreenImageSource([this] { return CopyDisplayScreen(GetDisplay()); });
    return result;
}

GResult AppClass::Exit() {
    SetScreenImageSource(nullptr);
    return GLibApp::Exit();
}

GResult AppClass::Main() {
    // Ends by the quit exception once the window is closed.
    for (;;) Step();
}
