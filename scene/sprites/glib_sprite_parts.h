#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scene/sprites/glib_sprite.h"

// A sprite with a set of part states: short names such as "on", "off", "focus" and
// "disable" that widgets set and pattern sprites show. Lists are '|'-separated names
// (never split inside a double-byte character; empty names are skipped). Names are unique
// and kept in byte order.
class GLibSpriteParts : public GLibSprite {
public:
    // Replaces the set by the names of the list.
    [[nodiscard]] GResult SetState(const char* names);
    // Adds the names not yet present.
    [[nodiscard]] GResult AddState(const char* names);
    // Removes the names present; others are ignored.
    [[nodiscard]] GResult RemoveState(const char* names);
    // The i-th name in byte order; null when i is out of range.
    const char* GetStateName(int32_t i) const;
    bool HasState(std::string_view name) const;
    int32_t GetStateCount() const { return int32_t(states_.size()); }
    // Moves on whenever the set changes, so that what is chosen by it need not be looked up
    // again every frame.
    uint32_t GetStateVersion() const { return version_; }

private:
    void Add(std::string_view name);
    void Remove(std::string_view name);

    std::vector<std::string> states_;
    uint32_t version_ = 0;
};
