/*
 * Packs a folder into an archive, and lists, unpacks or prints the entries of one. List and
 * Extract first flatten the index tree into a vector of names and records; Cat only checks that
 * the outer archive opens and then reads through the stream manager. Files on disk are written
 * through an atomic stream that needs Begin, the writes and then Commit, and a failure returns
 * before the Commit. The commands stop at their first failure and return through Fail.
 */
#include "tools/arc/arc_tool.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "foundation/archive_format.h"
#include "foundation/file_stream.h"
#include "foundation/glib_archive2.h"
#include "foundation/glib_atomic_file_stream.h"
#include "foundation/glib_stream_mng.h"
#include "foundation/safe_path.h"
#include "foundation/sjis.h"
#include "platform/native_path.h"

namespace fs = std::filesystem;

namespace {

// One mebibyte per read, which bounds the memory of a copy whatever the size of the entry.
constexpr uint32_t kCopyPiece = 1 << 20;

// An entry of an archive's index: its stored name and its record.
using IndexEntry = std::pair<std::string, archive_format::ArchiveEntry>;

// The entries under the node, names joined with '/'; false when an item that stands for
// an entry is not a whole entry record.
bool CollectEntries(IGCDBNode* node, const std::string& prefix, std::vector<IndexEntry>& entries) {
    // The node's own items come first, then each child with its name added to the prefix: item
    // a.png in node pic under the root becomes pic/a.png.
    CDBDataIterator* items = node->FirstData();
    bool whole = true;
    while (IGCDBData* item = node->NextData(items)) {
        if (item->GetType() != kCDBBinary) continue;  // the version item the reader adds
        auto* binary = static_cast<IGCDBDataBinary*>(item);
        archive_format::ArchiveEntry entry;
        // Once whole is false the && skips the parsing, so later entries are stored with unparsed
        // records. The vector is usable only when the answer is true.
        whole = whole && archive_format::ParseEntry(binary->GetData(), binary->GetSize(), entry);
        entries.emplace_back(prefix + item->GetName(), entry);
    }
    (void)node->FreeDataIterator(items);  // infallible
    CDBChildIterator* children = node->FirstChild();
    // After a failure the remaining children are still iterated, but no longer entered.
    while (IGCDBNode* child = node->NextChild(children))
        whole = whole && CollectEntries(child, prefix + child->GetName() + "/", entries);
    (void)node->FreeChildIterator(children);  // infallible
    return whole;
}

// Copies the whole stream to the sink; false when it delivers less than its size.
template <class Sink>
bool CopyStream(IGStream* stream, Sink sink) {
    std::vector<uint8_t> piece(kCopyPiece);
    // Counted from the current position, so a stream already partly read is copied from there on.
    // With nothing left the copy succeeds without calling the sink.
    uint32_t remaining = stream->GetSize() - stream->Tell();
    while (remaining > 0) {
        const uint32_t want = std::min(remaining, kCopyPiece);
        const uint32_t got = stream->Read(piece.data(), want);
        // The sink sees only complete pieces. A stream of 2,500,000 bytes goes out as 1,048,576,
        // 1,048,576 and 402,848.
        if (got != want || !sink(piece.data(), got)) return false;
        remaining -= got;
    }
    return true;
}

// For messages and listings: index names are Shift-JIS, while paths from the command line are
// printed as they came.
std::string Shown(const std::string& sjis) { return platform::NativePath(sjis); }

}  // namespace

// Answers 1 so that a command can report and end in one return statement. The newline is added
// here, so messages carry none.
int ArcTool::Fail(const std::string& message) {
    std::fprintf(stderr, "brovel-arc: %s\n", message.c_str());
    return 1;
}

int ArcTool::Create(const std::string& archivePath, const std::string& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return Fail(folder + ": not a folder");
    // Sizes and positions in an archive are 32-bit: what it cannot hold is refused before
    // anything is written.
    std::vector<std::string> names;
    // The header shares the 32-bit range with the contents. The sum is kept in 64 bits and checked
    // after each file, so it cannot wrap before the check sees it.
    uint64_t total = archive_format::kHeaderSize;
    // A walk that cannot start or go on ends the loop through error instead of throwing, and is
    // reported after it.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string name = fs::relative(it->path(), folder, error).generic_string();
        std::error_code sizeError;
        const uint64_t size = it->file_size(sizeError);
        if (sizeError) return Fail(name + ": " + sizeError.message());
        if (size > UINT32_MAX) return Fail(name + ": 4 GB or larger, more than an archive entry holds");
        total += size;
        if (total > UINT32_MAX) return Fail(folder + ": the files come to 4 GB or more, more than an archive holds");
        names.push_back(name);
    }
    if (error) return Fail(folder + ": " + error.message());
    // The order of a directory walk is unspecified; sorting makes the order of the entries depend
    // on their names alone.
    std::sort(names.begin(), names.end());

    const std::optional<std::string> out = Utf8ToSjis(archivePath);
    const std::optional<std::string> base = Utf8ToSjis(folder);
    if (!out || !base) return Fail(archivePath + ": the path has no Shift-JIS form");
    ref_ptr<GLibAtomicFileStream> output(new GLibAtomicFileStream);
    std::string reason;
    // The names are collected before this, so a file that Begin makes inside the same folder is
    // not picked up by the walk.
    if (!output->Begin(out->c_str(), &reason)) return Fail(archivePath + ": " + reason);
    ref_ptr<IGArchive> archive(new GLibArchive2);
    if (GFailed(archive->Create(output.Get()))) return Fail(archivePath + ": cannot write the archive");
    for (const std::string& name : names) {
        const std::optional<std::string> sjis = Utf8ToSjis(name);
        if (!sjis) return Fail(name + ": the name has no Shift-JIS form");
        ref_ptr<GLibFileStream> file(new GLibFileStream);
        // The path is put together in Shift-JIS, the form the streams are given throughout; the
        // same converted name is stored as the entry's name.
        if (!file->Open((*base + "/" + *sjis).c_str(), "rb")) return Fail(name + ": cannot read the file");
        if (GFailed(archive->AddStream(sjis->c_str(), file.Get(), 0))) return Fail(name + ": cannot add the file");
    }
    // Finish has to succeed before the Commit: the output is complete only once the archive has
    // written its last part.
    if (GFailed(archive->Finish())) return Fail(archivePath + ": cannot write the archive");
    if (!output->Commit(&reason)) return Fail(archivePath + ": " + reason);
    return 0;
}

namespace {

// The archive at the path, opened for reading; empty with the reason in why.
ref_ptr<GLibArchive2> OpenArchiveFile(const std::string& archivePath, std::string& why) {
    const std::optional<std::string> sjis = Utf8ToSjis(archivePath);
    ref_ptr<GLibFileStream> file(new GLibFileStream);
    // The test of sjis comes first because the Open call dereferences it.
    if (!sjis || !file->Open(sjis->c_str(), "rb")) {
        why = archivePath + ": cannot open the file";
        return {};
    }
    ref_ptr<GLibArchive2> archive(new GLibArchive2);
    // The result is not looked into further, so the message lists the possible causes.
    if (GFailed(archive->Open(file.Get()))) {
        why = archivePath + ": not an archive, or damaged, or written with another archive/header_key";
        return {};
    }
    return archive;
}

// The archive at the path and its entries from the index; false with the reason in why.
bool ReadArchiveEntries(const std::string& archivePath, ref_ptr<GLibArchive2>& archive,
                        std::vector<IndexEntry>& entries, std::string& why) {
    // The archive is handed out along with the entries because Extract goes on to open them
    // through it.
    archive = OpenArchiveFile(archivePath, why);
    if (!archive.IsValid()) return false;
    ref_ptr<IGCDBNode> index;
    // The index is walked only if it could be read. Either failure gives the same message, and
    // entries may then be partly filled.
    if (GSucceeded(archive->GetIndex(index)) && CollectEntries(index.Get(), "", entries)) return true;
    why = archivePath + ": damaged index";
    return false;
}

}  // namespace

int ArcTool::List(const std::string& archivePath, std::FILE* out) {
    std::string why;
    ref_ptr<GLibArchive2> archive;
    std::vector<IndexEntry> entries;
    if (!ReadArchiveEntries(archivePath, archive, entries, why)) return Fail(why);
    // Sorted by the stored bytes, not by the converted text that is printed.
    std::sort(entries.begin(), entries.end(), [](const IndexEntry& a, const IndexEntry& b) { return a.first < b.first; });
    for (const IndexEntry& entry : entries) std::fprintf(out, "%s\t%u\n", Shown(entry.first).c_str(), entry.second.size);
    return 0;
}

int ArcTool::Extract(const std::string& archivePath, const std::string& folder) {
    std::string why;
    ref_ptr<GLibArchive2> archive;
    std::vector<IndexEntry> entries;
    // The whole index is read before anything is written, so a damaged one leaves the folder
    // untouched.
    if (!ReadArchiveEntries(archivePath, archive, entries, why)) return Fail(why);
    const std::optional<std::string> base = Utf8ToSjis(folder);
    if (!base) return Fail(folder + ": the path has no Shift-JIS form");
    // Entries are written one by one in index order; a failure leaves those already committed in
    // place.
    for (const IndexEntry& entry : entries) {
        const std::string& name = entry.first;
        // Names come from the file: one that would leave the folder is refused.
        if (!IsSafeRelativePath(name)) return Fail(Shown(name) + ": unsafe entry name");
        const std::string target = *base + "/" + name;
        std::error_code error;
        // Makes the folders an entry needs: for pic/a.png the folder pic under the target. Folders
        // that exist already are no error.
        fs::create_directories(fs::path(platform::NativePath(target)).parent_path(), error);
        if (error) return Fail(Shown(target) + ": " + error.message());
        ref_ptr<IGStream> stream;
        // Opened before Begin, so an entry that fails here has no output file started for it.
        if (GFailed(archive->OpenEntry(name.c_str(), stream)))
            return Fail(Shown(name) + ": damaged entry: " + ArchiveFaultText(archive->GetEntryFault()));
        ref_ptr<GLibAtomicFileStream> file(new GLibAtomicFileStream);
        std::string reason;
        if (!file->Begin(target.c_str(), &reason)) return Fail(reason);
        const bool copied = CopyStream(stream.Get(), [&file](const uint8_t* bytes, uint32_t size) {
            return file->Write(bytes, size) == size;
        });
        // CopyStream gives one answer for a short read and a short write, so the message names
        // both.
        if (!copied) return Fail(Shown(name) + ": damaged entry, or the file cannot be written");
        if (!file->Commit(&reason)) return Fail(reason);
    }
    return 0;
}

int ArcTool::Cat(const std::string& archivePath, const std::string& name, std::FILE* out) {
    std::string why;
    // Opened only to get a precise reason for a bad outer archive, then dropped. This must come
    // before the chdir, since a relative archivePath would no longer lead to the file afterwards.
    if (!OpenArchiveFile(archivePath, why).IsValid()) return Fail(why);
    // The stream manager resolves paths inside the game's folder only: work from the
    // archive's own folder, so that the path starts at the archive's name.
    const fs::path archive(archivePath);
    // For games/data.arc this enters games, and the path opened below starts with data.arc. The
    // change holds for the whole process and is not undone, so a relative path used later would
    // start from there.
    if (archive.has_parent_path() && ::chdir(archive.parent_path().c_str()) != 0)
        return Fail(archivePath + ": cannot enter its folder");
    const std::optional<std::string> file = Utf8ToSjis(archive.filename().string());
    const std::optional<std::string> inner = Utf8ToSjis(name);
    if (!file || !inner) return Fail(name + ": the path has no Shift-JIS form");
    ref_ptr<GLibStreamMng> mng(new GLibStreamMng);
    ref_ptr<IGStream> stream;
    if (GFailed(mng->OpenStream((*file + "/" + *inner).c_str(), stream))) {
        const GLibStreamMng::Damage& damage = mng->GetReportedDamage();
        // A failure without reported damage means that the path leads to no entry.
        if (damage.fault == ArchiveFault::kNone) return Fail(archivePath + ": no entry " + name);
        // The damaged archive may lie inside this one: named by its path from this one.
        const std::string inside = damage.archive.substr(std::min(file->size(), damage.archive.size()));
        // With data.arc as the outer file and data.arc/inner.arc as the damaged one, the first
        // eight bytes are cut and /inner.arc is added to archivePath. The std::min keeps substr
        // from throwing when the reported path is shorter.
        const std::string where = archivePath + Shown(inside);
        const std::string what = damage.entry.empty() ? ": damaged archive" : ": damaged entry " + Shown(damage.entry);
        return Fail(where + what + ": " + ArchiveFaultText(damage.fault));
    }
    const bool copied = CopyStream(stream.Get(), [out](const uint8_t* bytes, uint32_t size) {
        return std::fwrite(bytes, 1, size, out) == size;
    });
    // Buffered bytes may fail only when they are flushed, for example on a full disk, so the flush
    // counts towards success. Bytes written before a failure stay in the output.
    if (!copied || std::fflush(out) != 0) return Fail(name + ": damaged entry, or the output cannot be written");
    return 0;
}
