#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Everything the demo game folder receives, gathered in memory and written in one go:
// loose files (scenario sheets, the font file) and archives with their entries. Names are
// '/'-separated, ASCII and relative; archive entries are written in name order.
class GameContent {
public:
    // A file at that path below the game folder.
    void AddFile(const std::string& path, std::vector<uint8_t> bytes);
    // An entry of the archive file of that name in the game folder.
    void AddEntry(const std::string& archive, const std::string& name, std::vector<uint8_t> bytes);
    bool HasEntry(const std::string& archive, const std::string& name) const;

    // Writes the files and archives into the folder, each through a temporary file renamed
    // into place; false with the reason at the first that cannot be written.
    bool Write(const std::string& folder, std::string& error) const;

    using Files = std::map<std::string, std::vector<uint8_t>>;
    const Files& GetFiles() const { return files_; }
    const std::map<std::string, Files>& GetArchives() const { return archives_; }

private:
    Files files_;
    std::map<std::string, Files> archives_;
};
