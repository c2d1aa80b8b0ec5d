/*
 * Builds the three configuration pages row by row. Each builder makes a page over the player's
 * configuration and passes it to small helpers, which add a caption and a list or slider bound to
 * a configuration key, then move on to the next row. The order of the calls is thus the order of
 * the rows. List defaults are given as positions among the choices, so a list and its default
 * index have to change together.
 */
#include "screens/config/config_pages.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/class_guids.h"
#include "foundation/glib_if_singleton.h"
#include "ui/parts/interface_picture.h"
#include "runtime/ig_font.h"
#include "runtime/ig_font_maker.h"
#include "screens/config/avg_config_page_screen.h"
#include "screens/config/avg_config_page_volume.h"
#include "screens/config/config_texts.h"

namespace {

using namespace config_text;

struct Choice {
    const char* caption;
    const char* value;
};

// One caption with a fixed list of choices. Copying an initializer list does not copy its
// elements, so a ListRow written inside a call is good only for that call and must not be kept.
struct ListRow {
    const char* caption;
    const char* key;
    const char* changeName;  // empty: the row reports no change
    std::initializer_list<Choice> choices;
    // Counts from 0; an index outside the list leaves no choice marked as the default.
    int32_t defaultIndex;
};

constexpr int32_t kFontRows = 10;
constexpr int32_t kVolumeMin = -10;
constexpr int32_t kVolumeMax = 0;
constexpr int32_t kSamplePart = 7;
constexpr const char* kSpeakerVolume = "/config/volume/name/";

void AddListRow(AvgConfigPage& page, const ListRow& row) {
    page.AddCaption(row.caption);
    const int32_t list = page.AddList(row.key, row.changeName);
    int32_t index = 0;
    // The post-increment compares the position of this choice before moving on, so with
    // defaultIndex 1 the second choice is the default.
    for (const Choice& choice : row.choices)
        page.AddListItem(list, choice.caption, choice.value, index++ == row.defaultIndex);
    page.NextRow();
}

// The font faces the system offers, in byte order; the default face is the default choice.
void AddFontRow(AvgConfigPage& page) {
    page.AddCaption(kTextFont);
    const int32_t list = page.AddScrollList("/config/screen/textfont", kFontRows, "textfont");
    std::vector<std::string> faces;
    IGFontMaker* maker = GLibIfSingleton<IGFontMaker>::GetInstance(kInstanceFontMaker);
    // Without a font maker, a font list or its "fontlist" node the row is still added, with no
    // faces in it.
    IGCDBNode* fonts = maker && maker->GetFontList() ? maker->GetFontList()->GetNode("fontlist") : nullptr;
    if (fonts) {
        // The iterator has to be given back with FreeChildIterator; the names are copied into
        // strings, so sorting them later does not depend on it.
        CDBChildIterator* children = fonts->FirstChild();
        while (IGCDBNode* child = fonts->NextChild(children)) faces.emplace_back(child->GetName());
        (void)fonts->FreeChildIterator(children);  // infallible
    }
    std::sort(faces.begin(), faces.end());
    // If the system does not offer kDefaultFontFace, no item is marked as the default.
    for (const std::string& face : faces) page.AddListItem(list, face.c_str(), face.c_str(), face == kDefaultFontFace);
    page.NextRow();
}

// Shared by both mouse button rows, which give their defaults by position: 2 is window_hide and 4
// is autoplay. Reordering the list changes those defaults.
const std::initializer_list<Choice> kMouseActions = {
    {kActSkip, "message_skip"}, {kActSystemMenu, "system_menu"}, {kActHide, "window_hide"},
    {kActSkipToMenu, "skip_to_menu"}, {kActAutoplay, "autoplay"}, {kActMute, "mute_switch"},
};
// Rows that use this list pass 0 for a default of enable and 1 for disable.
const std::initializer_list<Choice> kYesNo = {{kYes, "enable"}, {kNo, "disable"}};

// Adds a slider from kVolumeMin to kVolumeMax. A null sampleButton gives a plain slider, so a row
// whose button picture came back null still has its level control.
void AddVolumeRow(AvgConfigPage& page, const char* caption, const std::string& key, const char* changeName,
                  int32_t defaultValue, IGBg* sampleButton) {
    page.AddCaption(caption);
    if (sampleButton)
        page.AddSampleSlider(key.c_str(), changeName, kVolumeMin, kVolumeMax, 1, sampleButton, kSamplePart,
                             defaultValue);
    else
        page.AddSlider(key.c_str(), changeName, kVolumeMin, kVolumeMax, 1, defaultValue);
    page.NextRow();
}

}  // namespace

ref_ptr<AvgConfigPage> BuildScreenPage(IGScPlayer* player) {
    ref_ptr<AvgConfigPage> page(new AvgConfigPage_Screen(player, {0, {270, 32}, 13, {300, 28}, 15, {240, 0}}));
    AddListRow(*page, {kDisplayMode, "/config/screen/screen", "",
                       {{kWindowed, "window"}, {kFull16, "full16"}, {kFull32, "full32"}}, 0});
    AddListRow(*page, {kTextSpeed, "/config/screen/text_speed", "", {{kFast, "high"}, {kNormal, "normal"}}, 1});
    AddListRow(*page, {kScreenEffect, "/config/screen/screen_effect", "", {{kFast, "high"}, {kNormal, "normal"}}, 1});
    AddListRow(*page, {kWindowAlpha, "/config/screen/textwindow_alpha", "textwindow_alpha",
                       {{kDark, "1"}, {kNormal, "0"}, {kLight, "-1"}}, 0});
    AddFontRow(*page);
    // Index 3 is the value "0", the middle of the seven sizes.
    AddListRow(*page, {kTextSize, "/config/screen/textsize_adj", "textsize_adj",
                       {{kPlus3, "3"}, {kPlus2, "2"}, {kPlus1, "1"}, {kStandard, "0"},
                        {kMinus1, "-1"}, {kMinus2, "-2"}, {kMinus3, "-3"}},
                       3});
    return page;
}

ref_ptr<AvgConfigPage> BuildInputPage(IGScPlayer* player) {
    // This page takes the global configuration data itself, where the other two take the player;
    // without a player it gets null.
    ref_ptr<AvgConfigPage> page(
        new AvgConfigPage(player ? player->GetGlobalCDB() : nullptr, {0, {300, 32}, 15, {250, 28}, 15, {240, 0}}));
    AddListRow(*page, {kMouseMove, "/config/screen/mouse_move", "", kYesNo, 1});
    AddListRow(*page, {kMouseHide, "/config/screen/mouse_hide", "",
                       {{k2Sec, "2sec"}, {k5Sec, "5sec"}, {k10Sec, "10sec"}, {kNever, "disable"}}, 1});
    AddListRow(*page, {kMessageSkip, "/config/avg/message_skip", "", {{kReadOnly, "readonly"}, {kAll, "all"}}, 0});
    AddListRow(*page, {kScreenReplay, "/config/history/screen_replay", "", kYesNo, 0});
    AddListRow(*page, {kVoiceReplay, "/config/history/voice_auto_replay", "", kYesNo, 0});
    page->AddCaption(kAutoplaySpeed);
    page->AddSlider("/config/avg/autoplay_speed", "autoplay_spd", -5, 5, 1, 0);
    page->NextRow();
    AddListRow(*page, {kCpuShare, "/config/system/cpu_share", "",
                       {{kLow, "-2"}, {kRatherLow, "-1"}, {kNormal, "0"}, {kRatherHigh, "1"}, {kHigh, "2"},
                        {kUnlimited, "max"}},
                       2});
    // The default, index 3, is "100" here; in the autosave row below the same index is "20".
    AddListRow(*page, {kMaxHistory, "/config/system/max_save/history", "",
                       {{kUnlimited, "infinite"}, {"500", "500"}, {"200", "200"}, {"100", "100"}, {"50", "50"},
                        {kNone, "0"}},
                       3});
    AddListRow(*page, {kMaxAutosave, "/config/system/max_save/autosave", "",
                       {{kUnlimited, "infinite"}, {"100", "100"}, {"30", "30"}, {"20", "20"}, {"10", "10"},
                        {kNone, "0"}},
                       3});
    AddListRow(*page, {kRightButton, "/config/key_config/right_button", "", kMouseActions, 2});
    AddListRow(*page, {kMiddleButton, "/config/key_config/middle_button", "", kMouseActions, 4});
    return page;
}

ref_ptr<AvgConfigPage> BuildVolumePage(IGScPlayer* player) {
    using Volume = AvgConfigPage_Volume;
    ref_ptr<AvgConfigPage> page(new AvgConfigPage_Volume(player, {0, {180, 32}, 9, {300, 28}, 9, {270, 8}}));
    ref_ptr<IGBg> sample = LoadInterfacePicture(kCommonButtonsPicture);
    AddVolumeRow(*page, kBgmVolume, "/config/volume/bgm", "bgm", -5, nullptr);
    AddVolumeRow(*page, kSeVolume, "/config/volume/se", Volume::kSoundEffects, -2, sample.Get());
    AddVolumeRow(*page, kVoiceVolume, "/config/volume/voice", Volume::kVoice, -2, sample.Get());
    // The speaker's caption is also the last part of the configuration key, so changing the
    // caption text would store the level under a new key and leave the old setting behind.
    AddVolumeRow(*page, kHeroine1, std::string(kSpeakerVolume) + kHeroine1, Volume::kFirstHeroine, 0, sample.Get());
    AddVolumeRow(*page, kHeroine2, std::string(kSpeakerVolume) + kHeroine2, Volume::kSecondHeroine, 0, sample.Get());
    AddVolumeRow(*page, kOthers, std::string(kSpeakerVolume) + kOthers, Volume::kOthers, 0, sample.Get());
    AddListRow(*page, {kMusicOverVoice, "/config/avg/music_over_voice", "",
                       {{kDownMore, "down_more"}, {kDown, "down"}, {kUnchanged, "disable"}}, 2});
    return page;
}
