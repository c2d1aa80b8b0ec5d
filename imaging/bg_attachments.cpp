/*
 * Stores attachments by reference but hands them out as copies, so a caller cannot change the
 * stored bytes through a result. Each buffer handed out carries one reference, which the caller
 * must release. Failing lookups leave the output pointers untouched.
 */
#include "imaging/bg_attachments.h"

#include <iterator>

namespace {

// Hands a new buffer holding a copy of the bytes out with one reference.
[[nodiscard]] GResult HandOutCopy(const void* bytes, uint32_t size, IGBuffer** out) {
    // The local reference ends with this function; the AddRef below is what keeps the buffer alive
    // for the caller.
    ref_ptr<IGBuffer> copy = NewBufferWith(bytes, size);
    if (!copy) return kGFail;
    *out = copy.Get();
    (*out)->AddRef();
    return kGOk;
}

[[nodiscard]] GResult HandOutData(const ref_ptr<IGBuffer>& data, IGBuffer** out) {
    if (!out || !data) return kGFail;
    return HandOutCopy(data->GetData(), data->GetSize(), out);
}

}  // namespace

GResult BgAttachments::Set(const char* name, IGBuffer* buffer) {
    if (!name) return kGFail;
    const std::string key(name);
    if (key == "info") {
        // The old node is replaced even when the buffer is null, which leaves a new node with
        // nothing loaded.
        info_ = NewCDBNode();
        if (info_ && buffer) info_->LoadFromBuffer(buffer);
    }
    entries_[key] = buffer ? ref_ptr<IGBuffer>(buffer) : ref_ptr<IGBuffer>();
    return kGOk;
}

GResult BgAttachments::Find(const char* name, IGBuffer** data) const {
    if (!name) return kGFail;
    const auto it = entries_.find(name);
    if (it == entries_.end()) return kGFail;
    return HandOutData(it->second, data);
}

GResult BgAttachments::Get(int32_t index, IGBuffer** name, IGBuffer** data) const {
    if (index < 0 || index >= Count() || !name) return kGFail;
    const auto it = std::next(entries_.begin(), index);
    // An entry without data fails here, before a name buffer is made.
    if (!it->second) return kGFail;
    IGBuffer* nameBuffer = nullptr;
    if (GFailed(HandOutCopy(it->first.c_str(), uint32_t(it->first.size() + 1), &nameBuffer))) return kGFail;
    const GResult result = HandOutData(it->second, data);
    if (GFailed(result)) {
        // The name copy already exists when the data copy fails, or when data is null, so it must
        // be given back here.
        nameBuffer->Release();
        return result;
    }
    *name = nameBuffer;
    return kGOk;
}
