/*
 * Builds the surroundings a scenario test needs and takes them down again: interface manager,
 * temporary game folder, recorded message boxes and a player that logs to memory. Test texts are
 * written in UTF-8 and pass through ToSheetBytes on their way to the player, and what the player
 * produces comes back through Utf8. PlaySheet chains the usual steps, from initialising to
 * running, and stops at the first that fails. SetUp and TearDown mirror each other, since the
 * current folder and the message box handler belong to the whole process.
 */
#include "tests/scenario/scenario_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "foundation/buffer.h"
#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/glib_stream_mng.h"
#include "foundation/sjis.h"

namespace fs = std::filesystem;

std::string ToSheetBytes(const std::string& utf8) {
    std::string crlf;
    for (char c : utf8) {
        // Expects bare line feeds: a text that already has CRLF would end up with two carriage
        // returns per row.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    const auto sjis = Utf8ToSjis(crlf);
    // An unconvertible text fails the test but does not stop it; the caller goes on with an empty
    // string.
    EXPECT_TRUE(sjis.has_value()) << "fixture text not representable in CP932";
    return sjis.value_or(std::string());
}

std::string Utf8(const std::string& sjis) { return SjisToUtf8(sjis).value_or("<not Shift-JIS>"); }

ref_ptr<IGStream> SheetStream(const std::string& utf8) {
    const std::string bytes = ToSheetBytes(utf8);
    ref_ptr<GLibMemStream> stream(new GLibMemStream());
    stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Rewinds, because the reader starts at the current position, which Write left at the end.
    stream->Seek(0);
    return stream;
}

void ScenarioTest::SetUp() {
    ASSERT_EQ(CreateInterfaceMng(), kGOk);
    // The manager must exist before the factories are registered, and the factories before the
    // player, whose code asks for these classes by id.
    ASSERT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibBuffer, new GLibFactory<GLibBuffer>), kGOk);
    ASSERT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibCDBNode, new GLibFactory<GLibCDBNode>), kGOk);
    ASSERT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibStreamMng, new GLibFactory<GLibStreamMng>), kGOk);
    // The handler captures this fixture, so TearDown has to remove it before the object goes away.
    SetMessageBoxHandler([this](const std::string& text, const std::string&, MessageBoxKind) {
        boxes.push_back(text);
        return true;
    });

    // Stops before the current folder is changed if no temporary folder could be made.
    ASSERT_FALSE(folder_.Path().empty());
    gameFolder = folder_.Path();
    fs::create_directory(gameFolder + "/scenario");
    previousFolder_ = fs::current_path().string();
    fs::current_path(gameFolder);

    system = ref_ptr<IGCDBNode>(new GLibCDBNode());
    player = ref_ptr<GLibScenario>(new GLibScenario());
    log = ref_ptr<GLibMemStream>(new GLibMemStream());
    // With false, script errors go to the log without a message box; tests that want boxes set the
    // log again.
    player->SetErrorLog(log.Get(), false);
    director = ref_ptr<RecordingDirector>(new RecordingDirector());
}

void ScenarioTest::TearDown() {
    // The objects are released while the interface manager is still alive.
    player.Release();
    director.Release();
    system.Release();
    log.Release();
    SetMessageBoxHandler(nullptr);
    DestroyInterfaceMng();
    std::error_code error;
    // Leaves the temporary folder before its member folder_ is destroyed. The error_code form
    // keeps a failure from throwing out of the teardown.
    fs::current_path(previousFolder_, error);
}

void ScenarioTest::WriteTable(const std::string& name, const std::string& utf8) {
    // Binary mode, so the CRLF made by ToSheetBytes reaches the file unchanged.
    std::ofstream out(gameFolder + "/scenario/" + name, std::ios::binary);
    const std::string bytes = ToSheetBytes(utf8);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

void ScenarioTest::InstallProject(const std::string& project) {
    // The project data is found through this environment variable. A failed ASSERT here leaves
    // just this function, and the calling test carries on.
    const char* source = std::getenv("BROVEL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const fs::path folder = fs::path(source) / "tests/scenario/data" / project;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        WriteTable(entry.path().filename().string(),
                   std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
}

GResult ScenarioTest::InitPlayer(bool openSheets) { return player->Init(system.Get(), openSheets); }

GResult ScenarioTest::AppendSheet(const std::string& name, const std::string& utf8) {
    return player->AppendFile(SheetStream(utf8).Get(), name.c_str());
}

GResult ScenarioTest::PlaySheet(const std::string& utf8, const char* label,
                                std::initializer_list<std::pair<const char*, int32_t>> flags) {
    // A test may initialise the player itself first, for instance after writing tables; then this
    // step is passed over.
    if (!player->IsInitialised() && GFailed(InitPlayer())) return kGFail;
    if (GFailed(AppendSheet("s", utf8))) return kGFail;
    if (GFailed(player->Restart(label))) return kGFail;
    // Defined after Restart and with overwrite, so the run starts from exactly these local values.
    for (const auto& [name, value] : flags) player->DefineFlag(name, true, value, true);
    return player->Run(director.Get());
}

std::vector<std::string> ScenarioTest::ShownTexts() const {
    std::vector<std::string> texts;
    for (const auto& page : director->pages) texts.push_back(Utf8(page.text));
    return texts;
}

std::vector<std::string> ScenarioTest::TakeLog() {
    std::string text(log->GetSize(), '\0');
    log->Seek(0);
    log->Read(text.data(), static_cast<uint32_t>(text.size()));
    log->Clear();
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        // Split before decoding: CR and LF are not valid second bytes in CP932, so no character is
        // cut. "a\r\nb\r\n" gives "a" and "b"; a last line without a break is kept whole, since
        // substr limits the oversized length to the rest.
        const size_t end = text.find("\r\n", start);
        lines.push_back(Utf8(text.substr(start, end - start)));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> ScenarioTest::TakeBoxes() {
    std::vector<std::string> utf8;
    for (const std::string& box : boxes) utf8.push_back(Utf8(box));
    boxes.clear();
    return utf8;
}
