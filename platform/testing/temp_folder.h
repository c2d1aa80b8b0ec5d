#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace platform {

// A private folder under the system's temporary folder, removed with everything in it
// when the object goes. Tests and benchmarks run side by side, so each makes its own.
class TempFolder {
public:
    explicit TempFolder(const char* prefix = "brovel-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& Path() const { return path_; }
    // A name inside the folder.
    std::string Path(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace platform
