#pragma once
#include <cstdio>
#include <string>

// The commands of brovel-arc. Paths given on the command line are the system's (UTF-8);
// names inside archives are Shift-JIS and are converted only where they meet the disk or
// the terminal. Each command answers 0, or prints one line to standard error and answers 1.
class ArcTool {
public:
    // Packs every file under the folder (names relative to it, '/' between folders).
    int Create(const std::string& archivePath, const std::string& folder);
    // One line per entry: its name and its size.
    int List(const std::string& archivePath, std::FILE* out);
    // Writes every entry under the folder; refuses names that would leave it.
    int Extract(const std::string& archivePath, const std::string& folder);
    // Copies the entry at the path to out. The path goes through the stream manager, so
    // it may lead into archives inside the archive ("inner.arc/pic/a.png").
    int Cat(const std::string& archivePath, const std::string& name, std::FILE* out);

private:
    int Fail(const std::string& message);
};
