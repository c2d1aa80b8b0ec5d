/*
 * Empty bodies: a call to one of these functions adds nothing to the kit.
 */
#include "tools/demo/demo_parts.h"
void AddSelectPictures(DemoKit&) {}
void AddHistoryPictures(DemoKit&) {}
void AddScenePictures(DemoKit&) {}
void AddRulePictures(DemoKit&) {}
void AddSoundEffects(DemoKit&) {}
void AddVoices(DemoKit&) {}
void AddMusic(DemoKit&) {}
