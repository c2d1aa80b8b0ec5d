/*
 * Turns a seed text into a repeatable run of archive keys and hands the transforms themselves to
 * the secure module.
 */
#include "tools/demo/seeded_keys.h"

#include "foundation/secure_transform.h"

SeededKeys::SeededKeys(const std::string& seed) : transforms_(NewSecureMng()) {
    // FNV-1a of the seed text starts the sequence.
    state_ = 14695981039346656037ull;
    for (unsigned char c : seed) state_ = (state_ ^ c) * 1099511628211ull;
}

uint64_t SeededKeys::Next() {
    // SplitMix64.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Returns a pointer into key_, so the next call overwrites the key given before. Eight bytes are
// written per draw, which needs a key size divisible by 8.
const uint8_t* SeededKeys::NewKey() {
    for (size_t i = 0; i < key_.size(); i += 8) {
        const uint64_t bits = Next();
        for (size_t b = 0; b < 8; ++b) key_[i + b] = uint8_t(bits >> (8 * b));
    }
    return key_.data();
}

GResult SeededKeys::CreateSecure(const uint8_t* key, void** out) {
    if (!transforms_) return kGFail;
    return transforms_->CreateSecure(key, out);
}
