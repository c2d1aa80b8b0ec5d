/*
 * Loads small test libraries through the interface manager and checks what they register, how a
 * failed load is undone and when their code is unloaded. The fixture registers a recorder with a
 * fresh manager; each probe library that connects to it reports the end of its objects and its own
 * unloading into g_moduleEvents. Tests then destroy the manager, or let a load fail, and compare
 * the order of those events.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/ref_ptr.h"
#include "platform/testing/temp_folder.h"
#include "tests/foundation/modules/probe_module.h"
#include "tests/foundation/probe_objects.h"
#include "platform/testing/working_folder.h"

namespace {

// The macro has to be a string literal, as the slash is joined to it at compile time.
const std::string kModuleDir = BROVEL_TEST_MODULE_DIR "/";

std::vector<std::string> g_moduleEvents;

class Recorder : public GLibUnknown<IProbeRecorder> {
public:
    // Stores a copy of the text, so the list stays readable after the module that sent it is
    // unloaded.
    void Record(const char* event) override { g_moduleEvents.push_back(event); }
};

bool IsLoaded(const std::string& path) {
    // RTLD_NOLOAD gives a handle only if the library is already in the process, but that handle
    // counts as a reference. Without the dlclose the check itself would keep the library loaded.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// Gives the first position of an event, or -1. As -1 is lower than every real position, an order
// check needs its later event to be present.
int IndexOf(const std::string& event) {
    for (size_t i = 0; i < g_moduleEvents.size(); ++i)
        if (g_moduleEvents[i] == event) return int(i);
    return -1;
}

class ModuleLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_moduleEvents.clear();
        owner_.emplace();
        mng = GetInterfaceMng();
        // Modules look the recorder up once, while their entry runs, so it must be registered
        // before any LoadModule.
        ASSERT_EQ(mng->RegisterInstance(kProbeRecorderInstance, recorder_.Get()), kGOk);
    }
    // Resetting an empty optional does nothing, so a test may already have called TearDownManager
    // to look at the events of the teardown.
    void TearDown() override { owner_.reset(); }
    void TearDownManager() { owner_.reset(); }

    IGInterfaceMng* mng = nullptr;

private:
    ref_ptr<IProbeRecorder> recorder_{new Recorder};  // outlives the manager and the modules
    std::optional<GLibInterfaceMng> owner_;
};

TEST_F(ModuleLoadingTest, ModuleRegistersItsClassesThroughItsEntry) {
    ASSERT_EQ(mng->LoadModule((kModuleDir + "probe_factory.dll").c_str()), kGOk);
    EXPECT_NE(mng->FindFactory(kProbeModuleClass), nullptr);
    // Both pointers are released at the end of the test body, before TearDown unloads the code of
    // the objects they hold.
    ref_ptr<IUnknown> made;
    EXPECT_EQ(mng->CreateInstance(kProbeModuleClass, made.PrepareOutPtr()), kGOk);
    ref_ptr<IUnknown> service;
    EXPECT_EQ(mng->GetInstance(kProbeModuleInstance, service.PrepareOutPtr()), kGOk);
}

TEST_F(ModuleLoadingTest, SameFileTwiceIsOneModule) {
    const std::string path = kModuleDir + "probe_factory.dll";
    const platform::TempFolder folder{"brovel-modules"};
    const std::string link = folder.Path("probe_factory_link.dll");
    // A second path to the same file: modules are told apart by the file, not by the spelling of
    // the path.
    std::filesystem::create_symlink(path, link);
    ASSERT_EQ(mng->LoadModule(path.c_str()), kGOk);
    EXPECT_EQ(mng->LoadModule(path.c_str()), kGModuleAlready);
    EXPECT_EQ(mng->LoadModule(link.c_str()), kGModuleAlready);
    TearDownManager();
    // One entry in the list: the library was loaded once more only briefly, and is gone.
    EXPECT_EQ(std::count(g_moduleEvents.begin(), g_moduleEvents.end(), "probe_factory:unload"), 1);
    EXPECT_FALSE(IsLoaded(path));
}

TEST_F(ModuleLoadingTest, LibraryWithoutEntryOrMissingFileFails) {
    const std::string path = kModuleDir + "probe_no_entry.dll";
    EXPECT_EQ(mng->LoadModule(path.c_str()), kGModuleFailed);
    EXPECT_FALSE(IsLoaded(path));
    EXPECT_EQ(mng->LoadModule((kModuleDir + "no_such_module.dll").c_str()), kGModuleFailed);
    EXPECT_EQ(mng->LoadModule(nullptr), kGModuleFailed);
}

TEST_F(ModuleLoadingTest, FailingEntryIsRolledBackBeforeItsLibraryGoes) {
    // The failing module registers its own object under the same GUID; the rollback has to bring
    // this one back.
    auto* mine = new probe::Probe("test's shared service");
    ASSERT_EQ(mng->RegisterInstance(kSharedInstance, mine), kGOk);
    const std::string path = kModuleDir + "probe_failing.dll";

    EXPECT_EQ(mng->LoadModule(path.c_str()), kGModuleFailed);

    EXPECT_EQ(mng->FindFactory(kFailingModuleClass), nullptr);
    void* slot = nullptr;
    EXPECT_EQ(mng->GetInstance(kFailingModuleInstance, &slot), kGFail);
    ref_ptr<probe::IGProbe> shared;
    ASSERT_EQ(mng->GetInstance(kSharedInstance, shared.PrepareOutPtr()), kGOk);
    EXPECT_EQ(shared.Get(), mine);
    EXPECT_FALSE(IsLoaded(path));
    // Its holder container, its two objects and its factory all went while its code was there.
    const int unload = IndexOf("probe_failing:unload");
    ASSERT_NE(unload, -1);
    EXPECT_LT(IndexOf("probe_failing:discard"), unload);
    EXPECT_LT(IndexOf("probe_failing:factory"), unload);
    EXPECT_EQ(std::count(g_moduleEvents.begin(), g_moduleEvents.end(), "probe_failing:object"), 2);
    // One discard, one factory, two objects and one unload.
    EXPECT_EQ(g_moduleEvents.size(), 5u);
}

TEST_F(ModuleLoadingTest, TeardownReleasesModuleObjectsBeforeUnloading) {
    ASSERT_EQ(mng->LoadModule((kModuleDir + "probe_factory.dll").c_str()), kGOk);
    TearDownManager();
    EXPECT_EQ(g_moduleEvents, (std::vector<std::string>{"probe_factory:factory", "probe_factory:object",
                                                         "probe_factory:unload"}));
}

// A module reaches the program's engine, not a copy of its own: its error arrives at the
// program's message boxes, and it finds the program's interface manager.
TEST_F(ModuleLoadingTest, AModuleReportsToTheProgramsErrorSink) {
    std::vector<std::string> boxes;
    SetMessageBoxHandler([&boxes](const std::string& text, const std::string&, MessageBoxKind) {
        boxes.push_back(text);
        return true;
    });
    // Not an ASSERT: leaving the test here would keep a handler that refers to the dead local
    // boxes. The module's entry returns kGOk only if it sees this same manager.
    EXPECT_EQ(mng->LoadModule((kModuleDir + "probe_reporter.dll").c_str()), kGOk);
    SetMessageBoxHandler(nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{"probe_reporter: one engine"});
}

TEST_F(ModuleLoadingTest, LoadModulesPatterns) {
    // The cases run in order on one manager, and the fourth relies on the second having loaded
    // probe_factory. One module loaded, or already there, is enough for kGOk, even if others
    // matching the pattern fail.
    struct Case {
        std::string pattern;
        GResult result;
    } cases[] = {
        {kModuleDir + "nothing_*.dll", kGFail},
        {kModuleDir + "probe_*.dll", kGOk},           // two of four load
        {kModuleDir + "PROBE_NO_ENTRY.DLL", kGFail},  // found without case, but fails
        {kModuleDir + "probe_f?ctory.dll", kGOk},     // already loaded counts
        {kModuleDir + "probe_fail*", kGFail},
        {testing::TempDir() + "no_such_folder/*.dll", kGFail},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadModules(c.pattern.c_str()), c.result) << c.pattern;
    EXPECT_NE(mng->FindFactory(kProbeModuleClass), nullptr);
}

TEST_F(ModuleLoadingTest, LoadModulesInTheCurrentFolder) {
    // The pattern below has no folder part, so it is looked up in the current folder.
    platform::WorkingFolder inModules(kModuleDir);
    EXPECT_EQ(LoadModules("probe_factory.dll"), kGOk);
}

}  // namespace
