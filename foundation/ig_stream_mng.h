#pragma once
#include <cstdint>

#include "foundation/ig_archive.h"
#include "foundation/ref_ptr.h"
#include "foundation/stream.h"

// What OpenPath found, as bits: 1 the path ends in a folder (or was not found on the
// disk at all), 2 a file was found, 4 the end lies inside an archive. The values that
// occur: 0 (not found or failed), 1, 2 (a file on the disk), 5 (a folder inside an
// archive) and 6 (an entry of an archive).
inline constexpr uint32_t kPathFolder = 1;
inline constexpr uint32_t kPathFile = 2;
inline constexpr uint32_t kPathInArchive = 4;

// Turns a path into a stream, through folders on the disk, archives, archives inside
// archives and an alias table for the first component. Paths are Shift-JIS; '/' and '\'
// both separate; only the text after the last "|" counts.
class IGStreamMng : public IUnknown {
public:
    // 0 when a file or entry was opened into out, else kGFail.
    [[nodiscard]] virtual GResult OpenStream(const char* path, ref_ptr<IGStream>& out) = 0;
    // OpenPath without a stream: the bits.
    virtual uint32_t FindPath(const char* path) = 0;
    // Makes the folder the alias's only one (an empty folder leaves none).
    [[nodiscard]] virtual GResult SetPath(const char* alias, const char* folder) = 0;
    // A new archive opened on the file at the path (not cached).
    [[nodiscard]] virtual GResult OpenArchive(const char* path, ref_ptr<IGArchive>& out) = 0;
    // Answers 0 and does nothing.
    [[nodiscard]] virtual GResult Reserved() = 0;
    // Appends the folder (a folder or an archive, with or without a final separator) to
    // the alias's list; an empty folder changes nothing.
    [[nodiscard]] virtual GResult AddPath(const char* alias, const char* folder) = 0;
    // Resolves the path; with out given, a file found is opened into it.
    virtual uint32_t OpenPath(const char* path, ref_ptr<IGStream>* out, bool useAliases) = 0;
};

// The stream of the file at the path, through the stream manager (made on first use);
// empty when it cannot be opened.
ref_ptr<IGStream> OpenStream(const char* path);
// Whether the last failed OpenStream ran into a damaged archive that the stream manager
// has named already, so that the file's own absence need not be reported as well.
bool IsStreamFailureReported();
