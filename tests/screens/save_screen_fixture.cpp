#include "tests/screens/save_screen_fixture.h"

#include <chrono>
#include <fstream>
#include <iterator>

#include "ui/text_presets.h"
#include "scenario/save_data_format.h"

namespace save_screen_test {
namespace {

using game_ui_test::PictureRecipe;

// "%list" is kList itself, but "%grid" repeats the first cell in numbers: 277 - 24 = 253 and 204 -
// 84 = 120, which is kCell. Change them together, or SlotCentre no longer matches the picture.
std::vector<std::pair<std::string, GRect>> ScreenLayers() {
    std::vector<std::pair<std::string, GRect>> layers = {
        {"%ttl_save", {24, 18, 224, 62}},   {"%ttl_load", {24, 18, 224, 62}},     {"%close", {664, 542, 784, 582}},
        {"%list", kList},                   {"%scroll", {534, 102, 550, 546}},    {"%slid", {534, 116, 550, 532}},
        {"%up", {534, 84, 550, 100}},       {"%down", {534, 548, 550, 564}},      {"%grid", {24, 84, 277, 204}},
        {"%info", {560, 84, 784, 528}},     {"%info_num", {576, 98, 636, 126}},   {"%info_thumb", {608, 136, 736, 232}},
        {"%info_title", {568, 244, 776, 292}}, {"%info_text", {568, 298, 776, 520}},
    };
    // Seven places share one name and differ only by their order. Each is 72 wide with a gap of 4:
    // the first spans 252 to 324, the last 708 to 780.
    for (int32_t i = 0; i < 7; ++i) layers.push_back({"%page", {252 + i * 76, 24, 324 + i * 76, 56}});
    return layers;
}

// A strip of six button cells with one "%parts" entry per part, stacked.
PictureRecipe Buttons(const char* name, int32_t parts, GSize size) {
    PictureRecipe recipe{name, size.width * 6, size.height * parts, 0xFF405060, {}, 6};
    // The rectangles cover the first of the six cells only. For 7 parts of 72 by 32 the picture is
    // 432 by 224, and the last part lies at 0,192 to 72,224.
    for (int32_t i = 0; i < parts; ++i) recipe.layers.push_back({"%parts", {0, i * size.height, size.width, (i + 1) * size.height}});
    return recipe;
}

const std::vector<PictureRecipe>& SavePictures() {
    static const std::vector<PictureRecipe> pictures = {
        {"pic/parts/save/save.pgx", 800, 600, 0xFF101828, ScreenLayers()},
        {"pic/parts/save/ttl_save.pgx", 200, 44, 0xFF8FC3D9, {}},
        {"pic/parts/save/ttl_load.pgx", 200, 44, 0xFFF2C14E, {}},
        Buttons("pic/parts/save/btn_close.pgx", 1, {120, 40}),
        Buttons("pic/parts/save/btn_page.pgx", 7, {72, 32}),
        {"pic/parts/save/data.pgx", 245 * 4, 117, 0xFF203858,
         {{"%thumb", {8, 10, 136, 106}}, {"%info", {144, 10, 242, 30}}, {"%info", {144, 36, 242, 84}},
          {"%num", {218, 88, 240, 108}}},
         4},
        {"pic/parts/save/data_non.pgx", 245 * 4, 117, 0xFF101C30, {{"%num", {218, 88, 240, 108}}}, 4},
        {"pic/parts/save/dig_l.pgx", 150, 24, 0xFFFFFFFF, {}, 10},
        {"pic/parts/save/info_frm.pgx", 224, 444, 0xFF202020, {}},
        {"pic/parts/save/scr_bar.pgx", 32, 444, 0xFF8FC3D9, {}, 2},
        {"pic/parts/save/scr_pick.pgx", 64, 40, 0xFFF2C14E, {}, 4},
        Buttons("pic/parts/save/scr_up.pgx", 1, {16, 16}),
        Buttons("pic/parts/save/scr_down.pgx", 1, {16, 16}),
        // The text styles draw one character with these.
        {"parts/gaiji/heart12.pgx", 12, 12, 0xFFFF8080, {}},
        {"parts/gaiji/heart16.pgx", 16, 16, 0xFFFF8080, {}},
    };
    return pictures;
}

}  // namespace

SaveScreenTest::SaveScreenTest() {
    // The dialogs' pictures too, and nothing may be reported missing.
    withPictures_ = true;
    // An existing folder is no error here. Without the folder, WriteBytes could not open its files
    // and RotatingSaves would throw.
    std::filesystem::create_directory("save");
}

void SaveScreenTest::SetUpScreen(ref_ptr<GLibScenario> made) {
    // Frames of 20 ms: the screen's fades take few frames, the keys still one frame each.
    app_->SetFramePeriods(20, 20);
    for (const PictureRecipe& recipe : SavePictures()) PutPicture(recipe.name, Picture(recipe).Get());
    ASSERT_EQ(RegisterTextPresets(), kGOk);
    ref_ptr<IGCDBNode> system(new GLibCDBNode());
    ASSERT_EQ(system->GetStringData("app/name")->SetString(kAppName), kGOk);
    ASSERT_EQ(system->GetStringData("savestream/path")->SetString("save/"), kGOk);
    player = made ? made : ref_ptr<GLibScenario>(new GLibScenario());
    ASSERT_EQ(player->Init(system.Get(), false), kGOk);
    ASSERT_EQ(player->Restart(nullptr), kGOk);
    // The text is set before Snapshot, so the page already holds it when the snapshot is taken.
    ASSERT_EQ(player->GetPageNode()->GetStringData("text/text")->SetString("page one"), kGOk);
    ASSERT_EQ(player->Snapshot(), kGOk);
}

void SaveScreenTest::WriteSave(const std::string& path, const char* kind, const char* title, int seconds) {
    ref_ptr<IGCDBNode> info(new GLibCDBNode());
    ASSERT_EQ(info->GetStringData("/chaptor/title")->SetString(title), kGOk);
    ASSERT_EQ(info->GetStringData("page/text/text")->SetString("saved page"), kGOk);
    ref_ptr<IGCDBNode> state(new GLibCDBNode());
    ASSERT_EQ(state->GetStringData("page/text/text")->SetString("saved page"), kGOk);
    SaveThumbnail thumbnail;
    thumbnail.width = 4;
    thumbnail.height = 3;
    // Four bytes for each of the 4 by 3 pixels, 48 in all; the size must follow width and height.
    thumbnail.pixels.assign(4 * 3 * 4, 0x80);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(EncodeSaveData(kAppName, kind ? kind : kSaveDefaultTitle, info.Get(), thumbnail, state.Get(), bytes), kGOk);
    WriteBytes(path, bytes);
    // The base is taken anew on each call, so equal seconds do not give exactly equal times.
    // Values below 3600 stay in the past. The time is set after the write, which would otherwise
    // replace it.
    const auto base = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(path, base + std::chrono::seconds(seconds));
}

void SaveScreenTest::WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> SaveScreenTest::ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector, the same as an empty file.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

GPoint SaveScreenTest::SlotCentre(int32_t n) {
    const int32_t i = n - 1;
    // Slots run left to right in two columns, then down. Slot 4 has i = 3, so column 1 and row 1:
    // x = 24 + 253 + 126 = 403, y = 84 + 120 + 60 = 264.
    return GPoint{kList.left + (i % 2) * kCell.width + kCell.width / 2, kList.top + (i / 2) * kCell.height + kCell.height / 2};
}

size_t SaveScreenTest::RotatingSaves() {
    size_t count = 0;
    // rfind from position 0 matches only at the start of the name, so just the entries beginning
    // with "data" are left out.
    for (const auto& entry : std::filesystem::directory_iterator("save"))
        if (entry.path().filename().string().rfind("data", 0) != 0) ++count;
    return count;
}

}  // namespace save_screen_test
