#include "tools/demo/demo_parts.h"
void AddSavePictures(DemoKit&) {}
void AddTitlePictures(DemoKit&) {}
void AddStaffRollPictures(DemoKit&) {}
void AddConfigPictures(DemoKit&) {}
void AddGalleryPictures(DemoKit&) {}
void AddSelectPictures(DemoKit&) {}
void AddHistoryPictures(DemoKit&) {}
void AddScenePictures(DemoKit&) {}
void AddStandPictures(DemoKit&) {}
void AddRulePictures(DemoKit&) {}
void AddSoundEffects(DemoKit&) {}
void AddVoices(DemoKit&) {}
void AddMusic(DemoKit&) {}
