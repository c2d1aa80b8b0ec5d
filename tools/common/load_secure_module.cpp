/*
 * Tries two paths in turn; when the program's own path cannot be read or written in Shift-JIS, or
 * nothing loads from there, the second is still tried.
 */
#include "tools/common/load_secure_module.h"

#include <filesystem>
#include <optional>
#include <string>

#include "foundation/glib_interface_mng.h"
#include "foundation/sjis.h"

bool LoadSecureModule() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::optional<std::string> pattern = Utf8ToSjis((self.parent_path() / "module/secure.dll").string());
        if (pattern && GSucceeded(LoadModules(pattern->c_str()))) return true;
    }
    return GSucceeded(LoadModules("./module/secure.dll"));
}
