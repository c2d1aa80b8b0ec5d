/*
 * Holds one process-wide manager pointer and controls its lifetime, and loads modules through it
 * by wildcard. Creating or adopting a manager is refused while one is set, so the pointer has to
 * be cleared by DestroyInterfaceMng first.
 */
#include "foundation/glib_interface_mng.h"

#include <string>

#include "foundation/error_report.h"
#include "foundation/glib_interface_mng_class.h"
#include "foundation/sjis.h"
#include "platform/folder_listing.h"

namespace {
IGInterfaceMng* g_mng = nullptr;
}  // namespace

IGInterfaceMng* GetInterfaceMng() { return g_mng; }

[[nodiscard]] GResult CreateInterfaceMng() {
    if (g_mng) return kGFail;
    auto* mng = new GLibInterfaceMngClass;
    mng->AddRef();
    // Published before Initialize runs, because code called from there may already look the
    // manager up through GetInterfaceMng.
    g_mng = mng;
    const GResult result = mng->Initialize();
    return GFailed(result) ? result : kGOk;
}

void DestroyInterfaceMng() {
    if (g_mng) {
        // The pointer is cleared only after the release, so a destructor run by it can still reach
        // the manager.
        g_mng->Release();
        g_mng = nullptr;
    }
}

bool AdoptInterfaceMng(IGInterfaceMng* mng) {
    if (g_mng) return false;
    g_mng = mng;
    return true;
}

[[nodiscard]] GResult LoadModules(const char* pattern) {
    IGInterfaceMng* mng = GetInterfaceMng();
    if (!mng || !pattern) return kGFail;
    // The wildcards apply to the file name only; the folder is taken as it is.
    const std::string text = pattern;
    const size_t slash = text.find_last_of('/');
    // The folder keeps its slash: "mods/a*.dll" splits into "mods/" and "a*.dll", and a pattern
    // without a slash gives an empty folder.
    const std::string folder = slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
    const std::string namePattern = slash == std::string::npos ? text : text.substr(slash + 1);
    const std::optional<std::string> diskFolder = SjisToUtf8(folder);
    bool found = false;
    GResult result = kGFail;
    if (diskFolder) {
        for (const std::string& diskName : platform::ListFilesInFolder(*diskFolder)) {
            const std::optional<std::string> name = Utf8ToSjis(diskName);
            if (!name || !MatchWildcardSjis(namePattern, *name)) continue;
            found = true;
            if (GSucceeded(mng->LoadModule((folder + *name).c_str()))) result = kGOk;
        }
    }
    if (!found) DebugLog("ifmng", "LoadModules: no file matches %s", pattern);
    return result;
}
