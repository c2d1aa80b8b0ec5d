/*
 * Sets up a game folder in which saves can be written and read back, and gives tests the raw bytes
 * of a save to compare or alter. InitStory comes before RunSavingAt, which needs an initialized
 * player. RunSavingAt leaves the run's pages in the shared director, where PageTexts reads them.
 * ReadFile and StreamOf together turn a save on disk into a stream that the player can load.
 */
#include "tests/scenario/save_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/archive_header_key.h"
#include "foundation/cdb_data.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/mem_stream.h"

void SaveTest::SetUp() {
    ScenarioTest::SetUp();
    RegisterFoundationClasses(GetInterfaceMng());
    const char* bin = std::getenv("BROVEL_BINARY_DIR");
    ASSERT_NE(bin, nullptr);
    ASSERT_EQ(LoadModules((std::string(bin) + "/bin/module/secure.dll").c_str()), kGOk);
    std::filesystem::create_directory(gameFolder + "/savestream");
    // The home trash of the tests lives in the game folder.
    setenv("XDG_DATA_HOME", (gameFolder + "/share").c_str(), 1);
}

void SaveTest::TearDown() {
    unsetenv("XDG_DATA_HOME");
    ScenarioTest::TearDown();
    ResetArchiveHeaderKey();
}

void SaveTest::InitStory(const char* appName) {
    InstallProject("story");
    ASSERT_EQ(system->GetStringData("app/name")->SetString(appName), kGOk);
    ASSERT_EQ(system->GetStringData("savestream/path")->SetString("savestream"), kGOk);
    ASSERT_EQ(InitPlayer(), kGOk);
}

void SaveTest::RunSavingAt(size_t pageIndex, const std::string& path, bool stop) {
    // The index counts this run's pages alone.
    director->pages.clear();
    director->onShowPage = [this, pageIndex, path, stop](RecordingDirector& d) {
        // The page being shown is already in the list, so index 3 matches when the size is 4. A
        // run with fewer pages ends without saving.
        if (d.pages.size() != pageIndex + 1) return GLIB_SC_SEQ_CONTINUE;
        EXPECT_EQ(player->SaveToFile(path.c_str(), nullptr), kGOk);
        return stop ? GLIB_SC_SEQ_EXIT : GLIB_SC_SEQ_CONTINUE;
    };
    ASSERT_EQ(player->Restart("start"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    // Without this, a later run on the same director would save again at the same page count.
    director->onShowPage = nullptr;
}

std::vector<std::string> SaveTest::PageTexts() const {
    std::vector<std::string> texts;
    for (const auto& page : director->pages) texts.push_back(Utf8(page.text));
    return texts;
}

std::vector<uint8_t> SaveTest::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error.
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void SaveTest::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

ref_ptr<IGStream> SaveTest::StreamOf(const std::vector<uint8_t>& bytes) {
    ref_ptr<GLibMemStream> stream(new GLibMemStream());
    stream->Write(bytes.data(), uint32_t(bytes.size()));
    // Writing leaves the position behind the last byte, so a reader has to be put back at the
    // start.
    stream->Seek(0);
    return stream;
}
