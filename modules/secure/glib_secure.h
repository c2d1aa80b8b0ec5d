#pragma once
#include <array>

#include "foundation/ig_secure.h"

// The transform: the data XORed with a ChaCha20 key stream. The 32-byte stream key is
// a hash of the 16-byte key, and every buffer starts the stream afresh, so the transform
// keeps the length, is its own inverse, and the same key always gives the same bytes.
// This hides the data from casual inspection only: the keys travel with the data.
class GLibSecure : public GLibUnknown<IGSecure> {
public:
    explicit GLibSecure(const uint8_t* key);
    ~GLibSecure() override;

    [[nodiscard]] GResult Encode(IGBuffer* input, void** out) override { return Apply(input, out); }
    [[nodiscard]] GResult Decode(IGBuffer* input, void** out) override { return Apply(input, out); }
    // The key stream is ChaCha20's, which can start at any 64-byte block of it.
    [[nodiscard]] GResult DecodeAt(uint32_t position, const uint8_t* in, uint8_t* out, uint32_t size) override;

private:
    [[nodiscard]] GResult Apply(IGBuffer* input, void** out);

    std::array<uint8_t, 32> streamKey_{};
};
