#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "foundation/ig_secure.h"
#include "foundation/ref_ptr.h"

// The archive keys of the demo build: a fixed sequence per archive name instead of fresh
// random keys, so that building twice writes the same bytes. The transforms themselves are
// the secure module's. Keys are stored beside the data in every archive, so drawing them
// this way takes nothing from what the transforms give: obscured data, not protected data.
class SeededKeys : public GLibUnknown<IGSecureMng> {
public:
    // Empty transforms when the secure module is not loaded (every transform then fails).
    explicit SeededKeys(const std::string& seed);

    const uint8_t* NewKey() override;
    [[nodiscard]] GResult CreateSecure(const uint8_t* key, void** out) override;

private:
    uint64_t Next();

    ref_ptr<IGSecureMng> transforms_;
    uint64_t state_ = 0;
    std::array<uint8_t, kSecureKeySize> key_{};
};
