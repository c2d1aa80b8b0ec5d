#pragma once
#include <cstdint>

#include "foundation/buffer.h"
#include "foundation/iunknown.h"

// The data transforms that archives and saves pass through. The program does not contain
// them: the module "secure.dll" registers the manager's class (kClassSecureMng).
//
// A transform is an obfuscation that keeps casual eyes and tools off the data; it is not
// protection. Its keys are stored in clear beside the data they transform.

inline constexpr uint32_t kSecureKeySize = 16;

// Out-slots receive an IUnknown* carrying one reference: pass ref_ptr<T>::PrepareOutPtr(),
// so that the reference's holder is made by the caller and not by module code.

// One transform, made from a 16-byte key. Both directions keep the length of the data,
// and Decode with the same key restores exactly what Encode was given.
class IGSecure : public IUnknown {
public:
    // A new IGBuffer with the transformed bytes in out; a negative status on failure.
    [[nodiscard]] virtual GResult Encode(IGBuffer* input, void** out) = 0;
    [[nodiscard]] virtual GResult Decode(IGBuffer* input, void** out) = 0;
    // Decodes size bytes that lie `position` bytes into a buffer, as Decode of the whole
    // buffer would have given them; in and out may be the same. A transform that cannot
    // start inside a buffer answers a negative status, and its callers decode whole buffers.
    [[nodiscard]] virtual GResult DecodeAt(uint32_t /*position*/, const uint8_t* /*in*/, uint8_t* /*out*/, uint32_t /*size*/) {
        return kGFail;
    }
};

class IGSecureMng : public IUnknown {
public:
    // 16 fresh key bytes from the system's random source; the pointer stays valid until
    // the next call or until the manager goes.
    virtual const uint8_t* NewKey() = 0;
    // The IGSecure for the 16 key bytes at key.
    [[nodiscard]] virtual GResult CreateSecure(const uint8_t* key, void** out) = 0;
};
