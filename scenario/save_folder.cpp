/*
 * Writes save files, lists those in a folder and converts paths and file times for both. Engine
 * paths are CP932 text that may contain backslashes; NativeEnginePath turns them into paths for
 * the platform calls. SaveFolderLister works lazily: each Next call resumes the directory walk and
 * returns the next file that Matches accepts by name, header and title.
 */
#include "scenario/save_folder.h"

#include <cctype>
#include <utility>

#include "foundation/file_stream.h"
#include "foundation/sjis.h"
#include "platform/atomic_file.h"
#include "platform/folder_listing.h"
#include "platform/native_path.h"
#include "platform/platform.h"
#include "platform/text_encoding.h"
#include "scenario/save_data_format.h"

namespace fs = std::filesystem;

namespace {

// Seconds between 1601-01-01 and 1970-01-01.
constexpr uint64_t kFileTimeEpochOffset = 11644473600ull;

bool HasSaveExtension(const std::string& name) {
    static constexpr char kExtension[] = ".sav";
    if (name.size() < 4) return false;
    // The cast matters: tolower is undefined for negative values, which bytes above 0x7F become
    // where char is signed.
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - 4 + i])) != kExtension[i]) return false;
    return true;
}

// A write time in nanoseconds since 1970 as a FILETIME.
uint64_t ToFileTime(int64_t nanoseconds) {
    // FILETIME counts 100-nanosecond steps from 1601: 1500000000 ns gives (1 + 11644473600) *
    // 10000000 + 5000000 = 116444736015000000.
    return (uint64_t(nanoseconds / 1000000000) + kFileTimeEpochOffset) * 10000000ull +
           uint64_t(nanoseconds % 1000000000) / 100;
}

}  // namespace

std::optional<uint64_t> SaveFileWriteTime(const std::string& enginePath) {
    const std::optional<int64_t> written = platform::FileWriteTime(NativeEnginePath(enginePath));
    if (!written) return std::nullopt;
    return ToFileTime(*written);
}

bool WriteSaveFile(const std::string& nativePath, const std::vector<uint8_t>& bytes) {
    if (!platform::WriteFileAtomic(nativePath, bytes.data(), bytes.size())) return false;
    // The save stands even when its date cannot be set: it then carries the disk's own.
    (void)platform::SetFileWriteTime(nativePath, int64_t(platform::GetPlatform().GetCalendar().Now()));
    return true;
}

int64_t FileTimeToUnixSeconds(uint64_t fileTime) {
    // Drops the fraction of a second, and subtracts as signed so that times before 1970 come out
    // negative.
    return int64_t(fileTime / 10000000ull) - int64_t(kFileTimeEpochOffset);
}

std::string NativeEnginePath(const std::string& enginePath) { return platform::NativePath(ForwardSlashes(enginePath)); }

std::string ForwardSlashes(const std::string& enginePath) {
    std::string out = enginePath;
    size_t pos = 0;
    while (pos < out.size()) {
        const size_t size = SjisCharSize(out, pos);
        // Only a single-byte backslash is a separator. In the pair 0x83 0x5C the second byte
        // belongs to the character and must stay.
        if (size == 1 && out[pos] == '\\') out[pos] = '/';
        pos += size;
    }
    return out;
}

ref_ptr<IGStream> OpenFileForReading(const std::string& enginePath) {
    ref_ptr<GLibFileStream> file(new GLibFileStream());
    if (!file->Open(ForwardSlashes(enginePath).c_str(), "rb")) return {};
    return file;
}

SaveFolderLister::SaveFolderLister(std::string folder, std::string appName)
    : folder_(std::move(folder)), appName_(std::move(appName)) {}

bool SaveFolderLister::Next(const std::string& titleFilter, Entry& out) {
    std::error_code error;
    if (!opened_) {
        // Set before the attempt, so a folder that cannot be opened is not tried again and simply
        // lists nothing.
        opened_ = true;
        const std::string native = NativeEnginePath(folder_);
        it_ = fs::directory_iterator(native.empty() ? "." : native, error);
        if (error) it_ = fs::directory_iterator();
    }
    while (it_ != fs::directory_iterator()) {
        // Copied because the iterator moves on before the entry is examined; the next call then
        // starts after this one.
        const fs::directory_entry entry = *it_;
        it_.increment(error);
        if (error) it_ = fs::directory_iterator();
        if (Matches(entry, titleFilter, out)) return true;
    }
    return false;
}

// The name and file type are tested first, so only likely candidates are opened. The out entry is
// filled after the last test and stays untouched for a rejected file.
bool SaveFolderLister::Matches(const fs::directory_entry& entry, const std::string& titleFilter, Entry& out) const {
    const std::string name = entry.path().filename().string();
    std::error_code error;
    if (!HasSaveExtension(name) || !entry.is_regular_file(error) || entry.is_symlink(error)) return false;
    const std::optional<std::string> engineName = platform::Utf8ToCp932(name);
    if (!engineName) return false;
    // The folder and name are joined as they are, so a folder that is not empty must end with its
    // separator.
    const std::string path = folder_ + *engineName;
    // The record keeps 2047 bytes and the terminating zero.
    if (path.size() >= sizeof(SaveEnumRecord::path)) return false;

    ref_ptr<IGStream> file = OpenFileForReading(path);
    SaveDataHeader header;
    if (!file || GFailed(ReadSaveHeader(file.Get(), appName_, header))) return false;
    if (!titleFilter.empty() && header.Title() != titleFilter) return false;

    const std::optional<int64_t> written = platform::FileWriteTime(entry.path().string());
    if (!written) return false;
    out.name = name;
    out.path = path;
    out.lastWrite = ToFileTime(*written);
    return true;
}
