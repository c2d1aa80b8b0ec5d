#pragma once
#include <cstdint>

#include "foundation/archive_fault.h"
#include "foundation/glib_archive2_creator.h"
#include "foundation/glib_atomic_file_stream.h"
#include "foundation/ig_archive.h"
#include "foundation/ig_secure.h"

// An archive: reads one ("GLibArchiveData2.1" or "2.0") from a stream, or writes one
// through its creator. Everything read from the file is checked against the file before
// it is used: index items must be exactly one entry record, and entries must lie inside
// the stream.
class GLibArchive2 : public GLibUnknown<IGArchive> {
public:
    [[nodiscard]] GResult Open(IGStream* stream) override;
    [[nodiscard]] GResult OpenEntry(const char* name, ref_ptr<IGStream>& out) override;
    [[nodiscard]] GResult GetIndex(ref_ptr<IGCDBNode>& out) override;

    [[nodiscard]] GResult CreateFile(const char* path) override;
    [[nodiscard]] GResult Create(IGStream* stream) override;
    [[nodiscard]] GResult AddData(const char* name, const void* data, uint32_t size) override;
    [[nodiscard]] GResult AddStream(const char* name, IGStream* source, uint32_t reserved) override;
    [[nodiscard]] GResult Reserved() override;
    [[nodiscard]] GResult Finish() override;

    // True for version 2.1, whose names are stored and looked up in upper case.
    bool IsUpperCase() const { return upperCase_; }
    // Archives begun after this draw their keys from mng (null: a new transform manager
    // each). A key source that repeats its keys writes the same bytes twice, which lets a
    // build reproduce its archives; keys stored in clear protect nothing either way.
    void SetKeySource(IGSecureMng* mng) { keySource_ = ref_ptr<IGSecureMng>(mng); }

    // Why the last Open failed (kNone after a successful one).
    ArchiveFault GetOpenFault() const { return fault_; }
    // Why the last OpenEntry failed on a name that the index holds (kNone after a
    // successful one, or when the name is no entry).
    ArchiveFault GetEntryFault() const { return entryFault_; }

private:
    [[nodiscard]] GResult FailOpen(ArchiveFault fault) {
        fault_ = fault;
        return kGFail;
    }
    [[nodiscard]] GResult FailEntry(ArchiveFault fault) {
        entryFault_ = fault;
        return kGFail;
    }
    // The fault, kNone when the index is loaded.
    ArchiveFault LoadIndex(const uint8_t* header);

    bool upperCase_ = true;
    uint32_t start_ = 0;
    uint32_t streamSize_ = 0;
    ArchiveFault fault_ = ArchiveFault::kNone;
    ArchiveFault entryFault_ = ArchiveFault::kNone;
    ref_ptr<IGCDBNode> index_;
    ref_ptr<IGSecureMng> secure_;
    ref_ptr<IGSecureMng> keySource_;
    ref_ptr<IGStream> stream_;
    ref_ptr<GLibArchive2Creator> creator_;
    ref_ptr<GLibAtomicFileStream> file_;  // the file CreateFile began, committed by Finish
};
