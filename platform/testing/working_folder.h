#pragma once
#include <filesystem>
#include <string>

namespace platform {

// The rest of a scope runs inside a folder (the player finds its game in the current
// folder), and the old folder comes back when the object goes, also when a test fails
// half-way, so the next test of the same program starts where it expects.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() {
        std::error_code error;
        std::filesystem::current_path(previous_, error);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace platform
