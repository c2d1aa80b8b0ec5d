/*
 * Builds the demo folder in a fixed order: folders and settings first, then the story, then the
 * picture and sound parts, and last the archives and the font file. The parts only add entries to
 * one GameContent, which is written after all of them have run. The story text gathered early is
 * needed again for the font file at the end.
 */
#include "tools/demo/demo_builder.h"

#include <filesystem>
#include <system_error>

#include "tools/demo/demo_parts.h"
#include "tools/demo/font_file_part.h"
#include "tools/demo/settings_file.h"
#include "tools/demo/story_sheets.h"

namespace {

// An additional archive names the path group it joins in its "alias" entry: the pictures
// of both join "pic".
void AddAliases(GameContent& content) {
    for (const char* archive : {kSecondArchive, kThirdArchive}) content.AddEntry(archive, "alias", {'p', 'i', 'c'});
}

}  // namespace

bool DemoBuilder::Build(const std::string& sourceFolder, const std::string& gameFolder, std::string& error) {
    std::error_code code;
    // create_directories also returns false for a folder that already exists, so the error code is
    // what tells a failure.
    std::filesystem::create_directories(gameFolder, code);
    if (code) {
        error = gameFolder + ": " + code.message();
        return false;
    }
    if (!WriteSettings(gameFolder, error)) return false;
    // The player writes history and automatic saves only into an existing folder.
    std::filesystem::create_directories(gameFolder + "/savestream", code);
    if (code) {
        error = gameFolder + "/savestream: " + code.message();
        return false;
    }
    GameContent content;
    std::string storyText;
    if (!AddStory(sourceFolder + "/story", content, storyText, error)) return false;

    DemoKit kit(content);
    for (void (*part)(DemoKit&) :
         {&AddPlainPictures, &AddMessageWindowPictures, &AddCommonPictures, &AddToolbarPictures, &AddSavePictures,
          &AddTitlePictures, &AddStaffRollPictures, &AddConfigPictures, &AddGalleryPictures, &AddSelectPictures,
          &AddHistoryPictures, &AddScenePictures, &AddStandPictures, &AddRulePictures, &AddSoundEffects,
          &AddVoices, &AddMusic})
        part(kit);
    AddAliases(content);
    // The parts return nothing, so their failures are looked up here, before an archive is
    // written; only the first is reported.
    if (!kit.Failures().empty()) {
        error = kit.Failures().front();
        return false;
    }
    return content.Write(gameFolder, error) && WriteFontFile(gameFolder, storyText, error);
}
