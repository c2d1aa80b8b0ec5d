#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_manager.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_archive2.h"
#include "platform/testing/temp_folder.h"

// The benchmarks of archives and of the stream manager: every foundation class, and the
// data transform module from the build's module folder (beside bin/, where this program
// is not).
inline void EnsureArchiveBenchManager() {
    static const bool ready = [] {
        EnsureBenchManager();
        RegisterFoundationClasses(GetInterfaceMng());
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
        const std::string module = (self.parent_path().parent_path() / "bin/module/secure.dll").string();
        if (GFailed(LoadModules(module.c_str()))) {
            std::fprintf(stderr, "cannot load %s\n", module.c_str());
            std::abort();
        }
        return true;
    }();
    (void)ready;
}

// A folder of the benchmarks' own, made current (the stream manager resolves paths
// inside the current folder) and removed with everything in it at exit.
inline const std::string& BenchFolder() {
    static const platform::TempFolder folder("brovel-bench");
    static const bool entered = [] {
        if (folder.Path().empty()) std::abort();
        std::filesystem::current_path(folder.Path());
        return true;
    }();
    (void)entered;
    return folder.Path();
}

// Writes an archive of the entries (name, bytes) into the bench folder.
inline void WriteBenchArchive(const std::string& name, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    EnsureArchiveBenchManager();
    BenchFolder();
    ref_ptr<IGArchive> archive(new GLibArchive2);
    if (GFailed(archive->CreateFile(name.c_str()))) std::abort();
    for (const auto& [entry, bytes] : entries)
        if (GFailed(archive->AddData(entry.c_str(), bytes.data(), uint32_t(bytes.size())))) std::abort();
    if (GFailed(archive->Finish())) std::abort();
}
