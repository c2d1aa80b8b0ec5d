#pragma once
#include <cstdint>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "foundation/stream.h"

// One archive file: opened from a stream for reading (Open, OpenEntry, GetIndex), or
// written from scratch (CreateFile or Create, then AddData and AddStream, then Finish).
// Statuses are 0 or kGFail.
class IGArchive : public IUnknown {
public:
    // Reads the header and the index at the stream's position and keeps the stream.
    [[nodiscard]] virtual GResult Open(IGStream* stream) = 0;
    // The entry of that name as a new read-only stream.
    [[nodiscard]] virtual GResult OpenEntry(const char* name, ref_ptr<IGStream>& out) = 0;
    // The loaded index: one 76-byte Binary item per entry, folders as nodes.
    [[nodiscard]] virtual GResult GetIndex(ref_ptr<IGCDBNode>& out) = 0;

    // Begins an archive file at the path; it appears there only when Finish succeeds.
    [[nodiscard]] virtual GResult CreateFile(const char* path) = 0;
    // Begins an archive at the stream's position (which must be the stream's start).
    [[nodiscard]] virtual GResult Create(IGStream* stream) = 0;
    [[nodiscard]] virtual GResult AddData(const char* name, const void* data, uint32_t size) = 0;
    // Adds the source's bytes from its position to its end and leaves its position alone.
    [[nodiscard]] virtual GResult AddStream(const char* name, IGStream* source, uint32_t reserved) = 0;
    // Answers kGFail and does nothing.
    [[nodiscard]] virtual GResult Reserved() = 0;
    // Writes the index and the final header; kGFail when anything written since Create
    // failed, and then no archive file appears.
    [[nodiscard]] virtual GResult Finish() = 0;
};
