#include "modules/secure/glib_secure.h"

#include <sodium.h>

namespace {
// Separates this use of the hash from any other use of the same 16 bytes.
constexpr char kKeyContext[] = "brovel data transform";
}  // namespace

GLibSecure::GLibSecure(const uint8_t* key) {
    crypto_generichash(streamKey_.data(), streamKey_.size(), key, kSecureKeySize,
                       reinterpret_cast<const unsigned char*>(kKeyContext), sizeof kKeyContext - 1);
}

GLibSecure::~GLibSecure() { sodium_memzero(streamKey_.data(), streamKey_.size()); }

GResult GLibSecure::Apply(IGBuffer* input, void** out) {
    if (!out) return kGFail;
    *out = nullptr;
    if (!input) return kGFail;
    ref_ptr<IGBuffer> result = NewBuffer();
    if (!result.IsValid()) return kGFail;
    const uint32_t size = input->GetSize();
    result->Alloc(size);
    if (size) {
        static const uint8_t kNonce[crypto_stream_chacha20_NONCEBYTES] = {};
        crypto_stream_chacha20_xor(result->GetData(), input->GetData(), size, kNonce, streamKey_.data());
    }
    IGBuffer* raw = result.Get();
    raw->AddRef();
    *out = static_cast<IUnknown*>(raw);
    return kGOk;
}
