#include "modules/secure/glib_secure.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace {
// Separates this use of the hash from any other use of the same 16 bytes.
constexpr char kKeyContext[] = "brovel data transform";
// Every buffer starts the stream afresh: one nonce for all.
constexpr uint8_t kNonce[crypto_stream_chacha20_NONCEBYTES] = {};
constexpr uint32_t kStreamBlock = 64;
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
    (void)result->Alloc(size);  // infallible
    if (size) crypto_stream_chacha20_xor(result->GetData(), input->GetData(), size, kNonce, streamKey_.data());
    IGBuffer* raw = result.Get();
    raw->AddRef();
    *out = static_cast<IUnknown*>(raw);
    return kGOk;
}

GResult GLibSecure::DecodeAt(uint32_t position, const uint8_t* in, uint8_t* out, uint32_t size) {
    if ((!in || !out) && size) return kGFail;
    uint64_t block = position / kStreamBlock;
    const uint32_t skip = position % kStreamBlock;
    if (skip && size) {
        // The start falls inside a block of the key stream: that block goes through a
        // scratch copy, the rest straight from in to out.
        uint8_t scratch[kStreamBlock] = {};
        const uint32_t head = std::min(kStreamBlock - skip, size);
        std::memcpy(scratch + skip, in, head);
        crypto_stream_chacha20_xor_ic(scratch, scratch, kStreamBlock, kNonce, block, streamKey_.data());
        std::memcpy(out, scratch + skip, head);
        sodium_memzero(scratch, sizeof scratch);
        in += head;
        out += head;
        size -= head;
        ++block;
    }
    if (size) crypto_stream_chacha20_xor_ic(out, in, size, kNonce, block, streamKey_.data());
    return kGOk;
}
