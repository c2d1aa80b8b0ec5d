/*
 * Builds the environment the demo tests run in and gives them access to the game's files. SetUp
 * creates the interface manager, registers classes and loaders, loads a module, enters the game
 * folder and maps path groups to the archives named in config.cfg. Open resolves paths through
 * those groups, and Picture and Entries are built on it. The process-wide manager and current
 * folder are set up anew for each test, and TearDown undoes both.
 */
#include "tests/demo/demo_game_fixture.h"

#include <cstdlib>

#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/config_info.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_archive2.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "imaging/bg_loaders.h"
#include "imaging/glib_bg.h"
#include "modules/loader/picture_loaders.h"

namespace {

// Walks the index depth first, a node's own entries before its children. An entry "b" below a
// child "a" is listed as "a/b"; data that is not binary is left out. The names go into a parameter
// because ASSERT needs a void function. Each iterator is freed through the node that made it.
void CollectNames(IGCDBNode* node, const std::string& prefix, std::vector<std::string>& names) {
    CDBDataIterator* items = node->FirstData();
    while (IGCDBData* item = node->NextData(items))
        if (item->GetType() == kCDBBinary) names.push_back(prefix + item->GetName());
    ASSERT_EQ(node->FreeDataIterator(items), kGOk);
    CDBChildIterator* children = node->FirstChild();
    while (IGCDBNode* child = node->NextChild(children)) CollectNames(child, prefix + child->GetName() + "/", names);
    ASSERT_EQ(node->FreeChildIterator(children), kGOk);
}

}  // namespace

void DemoGameTest::SetUp() {
    ASSERT_EQ(CreateInterfaceMng(), kGOk);
    IGInterfaceMng* mng = GetInterfaceMng();
    RegisterFoundationClasses(mng);
    // The manager must exist before anything is registered with it, and the registrations come
    // before the first picture is loaded.
    ASSERT_EQ(mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>), kGOk);
    ASSERT_EQ(RegisterPictureLoaders(mng), kGOk);
    const char* binary = std::getenv("BROVEL_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    ASSERT_EQ(LoadModules((std::string(binary) + "/bin/module/secure.dll").c_str()), kGOk);
    previous_ = std::filesystem::current_path();
    // From here on relative paths mean the game folder, so this has to come before config.cfg is
    // read and the archives are mapped.
    std::filesystem::current_path(std::string(binary) + "/game");
    streams = ref_ptr<GLibStreamMng>(new GLibStreamMng);
    const ConfigInfo config("config.cfg");
    for (const char* group : {"scenario", "pic", "voice", "music", "se"})
        ASSERT_EQ(streams->SetPath(group, config.GetString((std::string("archive/") + group).c_str()).c_str()), kGOk);
    // The "parts" group is a shortcut into the picture archive: with pic=pic.g2 it stands for
    // "pic.g2/parts/".
    ASSERT_EQ(streams->SetPath("parts", (config.GetString("archive/pic") + "/parts/").c_str()), kGOk);
    std::string list = config.GetString("archive/add");
    while (!list.empty()) {
        const std::string item = list.substr(0, list.find(','));
        // Removes the item and its comma. "arc2.g2,arc3.g2" loses 8 characters and leaves
        // "arc3.g2", whose turn then empties the list.
        list.erase(0, std::min(list.size(), item.size() + 1));
        ref_ptr<IGStream> alias = Open(item + "/alias");
        ASSERT_TRUE(alias) << item;
        // The whole content of the entry is the group name, taken without trimming, so a trailing
        // newline would become part of it.
        std::string group(alias->GetSize(), '\0');
        alias->Read(group.data(), uint32_t(group.size()));
        ASSERT_EQ(streams->AddPath(group.c_str(), item.c_str()), kGOk);
        aliases.push_back(group);
    }
}

void DemoGameTest::TearDown() {
    // The streams are released while the interface manager still exists.
    streams.Release();
    std::filesystem::current_path(previous_);
    DestroyInterfaceMng();
}

ref_ptr<IGStream> DemoGameTest::Open(const std::string& path) {
    ref_ptr<IGStream> stream;
    if (GFailed(streams->OpenStream(path.c_str(), stream))) return {};
    return stream;
}

ref_ptr<IGBg> DemoGameTest::Picture(const std::string& path) {
    ref_ptr<IGStream> stream = Open(path);
    ref_ptr<IGBgLoader> loader = stream ? FindBgLoaderFor(stream.Get()) : ref_ptr<IGBgLoader>();
    IGBg* image = nullptr;
    // A missing file, an unknown format and a failed load all give the same empty result.
    if (!loader || GFailed(loader->Load(stream.Get(), &image, 0))) return {};
    return AdoptBg(image);
}

std::vector<std::string> DemoGameTest::Entries(const std::string& archive) {
    std::vector<std::string> names;
    ref_ptr<IGStream> file = Open(archive);
    ref_ptr<IGArchive> opened(new GLibArchive2);
    ref_ptr<IGCDBNode> index;
    // Any step that fails leaves the list empty, so callers should check its size.
    if (file && GSucceeded(opened->Open(file.Get())) && GSucceeded(opened->GetIndex(index)))
        CollectNames(index.Get(), "", names);
    return names;
}
