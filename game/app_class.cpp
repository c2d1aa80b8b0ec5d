#include "game/app_class.h"

GResult AppClass::Main() {
    // Ends by the quit exception once the window is closed.
    for (;;) Step();
}
