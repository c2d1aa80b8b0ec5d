#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/cdb_key.h"

// A name with the engine's 32-bit name hash, the key of the name cache. The hash picks
// the bucket; two keys are equal only when their names are equal too, so two names that
// happen to share a hash never take each other's entry.
class hash_string {
public:
    hash_string() = default;
    explicit hash_string(std::string_view name) : hash_(keyName::Hash(name)), name_(name) {}
    virtual ~hash_string() = default;
    hash_string(const hash_string&) = default;
    hash_string& operator=(const hash_string&) = default;

    uint32_t GetHash() const { return hash_; }
    const std::string& GetName() const { return name_; }

    bool operator==(const hash_string& other) const { return hash_ == other.hash_ && name_ == other.name_; }

private:
    uint32_t hash_ = keyName::kEmptyHash;
    std::string name_;
};

struct hash_string_hash {
    size_t operator()(const hash_string& key) const { return key.GetHash(); }
};
