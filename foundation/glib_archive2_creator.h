#pragma once
#include <array>
#include <cstdint>

#include "foundation/archive_format.h"
#include "foundation/cdb_node.h"
#include "foundation/glib_object.h"
#include "foundation/ig_secure.h"
#include "foundation/stream.h"

// Writes an archive of version "GLibArchiveData2.1": a placeholder header at Begin, each
// entry's data at once through four fresh transforms, and at Finish the index after the
// data and the final header over the placeholder. Every write is checked: one that fails
// makes Finish fail, so a torn archive is never reported as written.
class GLibArchive2Creator : public GLibObject {
public:
    // The keys and transforms come from keys when it is given, else from a new transform
    // manager made by its class GUID.
    explicit GLibArchive2Creator(IGSecureMng* keys = nullptr) : secure_(keys) {}

    [[nodiscard]] virtual GResult Begin(IGStream* stream);
    [[nodiscard]] virtual GResult AddData(const char* name, const void* data, uint32_t size);
    [[nodiscard]] virtual GResult AddStream(const char* name, IGStream* source, uint32_t reserved);
    [[nodiscard]] virtual GResult Reserved() { return kGFail; }
    [[nodiscard]] virtual GResult Finish();

private:
    bool WriteAll(const void* data, uint32_t size);
    bool CopyBlocks(IGStream* source, uint32_t size, const archive_format::ArchiveEntry& entry);

    std::array<uint8_t, archive_format::kHeaderSize> header_{};
    uint32_t start_ = 0;
    uint32_t nextOffset_ = 0;
    ref_ptr<IGStream> stream_;
    ref_ptr<IGCDBNode> index_;
    ref_ptr<IGSecureMng> secure_;
    bool failed_ = false;
};
