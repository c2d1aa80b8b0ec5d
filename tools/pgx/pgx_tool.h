#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"

// The commands of brovel-pgx. Each returns the exit status: 0 done, 1 failed, after one
// line on standard error naming the file and what is wrong. Paths are the system's own
// (UTF-8); every file is written through a temporary file renamed into place.
class PgxTool {
public:
    // A ".pgx" from a picture, with the information node from the information text.
    int Make(const std::string& in, const std::string& out, const std::string* infoText);
    // Size, alpha flag and the text dump of the information node.
    int Info(const std::string& path, std::FILE* to);
    // Any picture the loaders read, as PNG.
    int Png(const std::string& in, const std::string& out);
    // An "AMAP" alpha map made from a picture.
    int Amap(const std::string& in, const std::string& out);
    // Size and value range of an "AMAP" file.
    int AmapInfo(const std::string& path, std::FILE* to);

private:
    // The picture decoded by the first loader that takes it; empty after reporting why.
    ref_ptr<IGBg> LoadPicture(const std::string& path);
    bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes);
    bool WriteFile(const std::string& path, const void* data, size_t size);
    int Fail(const std::string& file, const std::string& what);
};
