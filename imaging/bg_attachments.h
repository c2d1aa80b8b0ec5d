#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "foundation/buffer.h"
#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"

// The named binary attachments of an image, ordered by byte-wise comparison of the names,
// and the information node built from the one named "info".
class BgAttachments {
public:
    // Attaches the buffer (null keeps the name with no data); "info" also rebuilds the node.
    [[nodiscard]] GResult Set(const char* name, IGBuffer* buffer);
    // A new buffer holding a copy of the named data; kGFail for a missing name or no data.
    [[nodiscard]] GResult Find(const char* name, IGBuffer** data) const;
    // New buffers with the index-th name (with its terminating zero) and a copy of its data.
    [[nodiscard]] GResult Get(int32_t index, IGBuffer** name, IGBuffer** data) const;
    // Removes every entry; the information node stays.
    void Clear() { entries_.clear(); }
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    IGCDBNode* Info() const { return info_.Get(); }

private:
    std::map<std::string, ref_ptr<IGBuffer>> entries_;
    ref_ptr<IGCDBNode> info_;
};
