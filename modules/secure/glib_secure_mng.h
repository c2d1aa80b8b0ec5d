#pragma once
#include <array>

#include "foundation/ig_secure.h"

// Draws keys from the system's random source and makes a transform per key.
class GLibSecureMng : public GLibUnknown<IGSecureMng> {
public:
    const uint8_t* NewKey() override;
    [[nodiscard]] GResult CreateSecure(const uint8_t* key, void** out) override;

private:
    std::array<uint8_t, kSecureKeySize> key_{};
};
