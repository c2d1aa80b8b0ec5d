/*
 * Walks the story folder, converts each file to the player's encoding and line ends, and adds it
 * to the content under its path relative to the folder. It stops at the first failure, and files
 * added before that stay in content and text.
 */
#include "tools/demo/story_sheets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "foundation/sjis.h"

namespace fs = std::filesystem;

bool AddStory(const std::string& storyFolder, GameContent& content, std::string& text, std::string& error) {
    std::vector<fs::path> files;
    std::error_code code;
    for (fs::recursive_directory_iterator it(storyFolder, code), end; !code && it != end; it.increment(code))
        if (it->is_regular_file(code)) files.push_back(it->path());
    if (code) {
        error = storyFolder + ": " + code.message();
        return false;
    }
    // Directory iteration has no guaranteed order; sorting fixes the order of entries and text.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            error = file.string() + ": cannot be read";
            return false;
        }
        std::string lines;
        for (char c : utf8) {
            // Dropping every CR first makes "a\nb" and "a\r\nb" both end up as "a\r\nb".
            if (c == '\r') continue;
            if (c == '\n') lines += '\r';
            lines += c;
        }
        const std::optional<std::string> sjis = Utf8ToSjis(lines);
        if (!sjis) {
            error = file.string() + ": not UTF-8 text that CP932 can write";
            return false;
        }
        content.AddFile(fs::relative(file, storyFolder).generic_string(), std::vector<uint8_t>(sjis->begin(), sjis->end()));
        text += utf8;
    }
    return true;
}
