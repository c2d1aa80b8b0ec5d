// The application's opening and title, on the player it started.
#include "game/app_class.h"
#include "screens/title/opening_logos.h"
#include "screens/title/title_menu.h"

void AppClass::PlayOpening() { PlayOpeningLogos(player_.Get()); }

int32_t AppClass::RunTitleMenu(int32_t /*previous*/) { return ::RunTitleMenu(player_.Get()); }
