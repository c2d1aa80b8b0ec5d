#pragma once
#include "tools/demo/demo_kit.h"

// The parts of the demo game, each adding its files to the kit. The fixed names they use
// are listed with their purpose in demo/README.md.

// Plain pictures: white and black backgrounds, the sepia and grey palettes, the dimming
// layer of the history screen.
void AddPlainPictures(DemoKit& kit);
// The message window: its layout, frame, name plate and click-wait cursor; the choice plates.
void AddMessageWindowPictures(DemoKit& kit);
// Pop-up menu, message box and yes/no frames, the menu cursor, the common buttons and the
// pictures drawn in place of characters.
void AddCommonPictures(DemoKit& kit);
void AddToolbarPictures(DemoKit& kit);
void AddSavePictures(DemoKit& kit);
// Opening logos, warning, title screen, its buttons and cursor.
void AddTitlePictures(DemoKit& kit);
void AddStaffRollPictures(DemoKit& kit);
void AddConfigPictures(DemoKit& kit);
void AddGalleryPictures(DemoKit& kit);
// The select screen and its six panels, some of them in the additional archives.
void AddSelectPictures(DemoKit& kit);
// The engine's own history screen.
void AddHistoryPictures(DemoKit& kit);
// The story's backgrounds, event pictures with their thumbnails, and overlays.
void AddScenePictures(DemoKit& kit);
// The stand picture files of the characters, with their close-up variants.
void AddStandPictures(DemoKit& kit);
// Rule pictures of the scene transitions.
void AddRulePictures(DemoKit& kit);
void AddSoundEffects(DemoKit& kit);
void AddVoices(DemoKit& kit);
void AddMusic(DemoKit& kit);
