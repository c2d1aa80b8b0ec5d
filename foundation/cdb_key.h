#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/status.h"

// The key of a configuration-database node or item: its name and a hash of the name,
// computed once when the name is set. The hash picks the bucket; keys are equal when
// their names are equal byte for byte (case matters).
class keyName {
public:
    static constexpr uint32_t kEmptyHash = 0x4DBA7A9;

    keyName() = default;
    // For names already known to be valid (taken off a path, or checked by the caller).
    explicit keyName(std::string_view name) : name_(name), hash_(Hash(name)) {}

    // Refuses a name holding '/' or '\' outside a double-byte character: shows the key
    // name error report and returns the general failure code, keeping the old name.
    GResult SetName(std::string_view name);

    const std::string& GetName() const { return name_; }
    uint32_t GetHash() const { return hash_; }

    // h starts at 0x4DBA7A9; for each byte c, taken as signed, h = c + h * 97 - 32, wrapping.
    // Four steps at a time are one step of the expanded sum, so only one multiplication a
    // block waits for the one before it; the wrapping arithmetic gives the same value.
    static uint32_t Hash(std::string_view name) {
        const auto byte = [&name](size_t i) { return uint32_t(int32_t(static_cast<signed char>(name[i]))); };
        uint32_t h = kEmptyHash;
        size_t i = 0;
        for (; i + 4 <= name.size(); i += 4)
            h = h * 88529281u + byte(i) * 912673u + byte(i + 1) * 9409u + byte(i + 2) * 97u + byte(i + 3) - 29509760u;
        for (; i < name.size(); ++i) h = byte(i) + h * 97u - 32u;
        return h;
    }
    // No '/' or '\' outside double-byte characters (a trail byte may equal '\').
    static bool IsValid(std::string_view name);
    // IsValid, showing the key name error report when the name is refused.
    static bool CheckValid(std::string_view name);

private:
    std::string name_;
    uint32_t hash_ = kEmptyHash;
};

// A name and its hash without owning the name: looks keys up without building a string.
struct keyNameView {
    std::string_view name;
    uint32_t hash;
    explicit keyNameView(std::string_view n) : name(n), hash(keyName::Hash(n)) {}
};

// Hash and equality for hash maps keyed by keyName that also accept a keyNameView.
struct keyNameHash {
    using is_transparent = void;
    size_t operator()(const keyName& k) const { return k.GetHash(); }
    size_t operator()(const keyNameView& k) const { return k.hash; }
};
struct keyNameEqual {
    using is_transparent = void;
    static std::string_view View(const keyName& k) { return k.GetName(); }
    static std::string_view View(const keyNameView& k) { return k.name; }
    // Keys compared share their hash, so they are nearly always equal, and short: a plain
    // loop costs less than a call.
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        const std::string_view x = View(a), y = View(b);
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i] != y[i]) return false;
        return true;
    }
};
