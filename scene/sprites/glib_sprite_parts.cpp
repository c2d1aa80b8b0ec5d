/*
 * Keeps a sorted vector of unique state names, searched by halving, and splits '|' lists into the
 * names to add or remove. Each real insertion or removal moves the version.
 */
#include "scene/sprites/glib_sprite_parts.h"

#include <algorithm>

#include "foundation/sjis.h"

namespace {

// Calls use(name) for each non-empty name of the '|'-separated list.
template <class Use>
void ForEachName(const char* names, Use use) {
    if (!names) return;
    const std::string_view list(names);
    size_t start = 0;
    // A start equal to the size still gets a pass: for "on|" the empty tail at 3 is skipped, then
    // start becomes 4 and the loop ends.
    while (start <= list.size()) {
        const size_t bar = FindSjisChar(list, '|', start);
        const size_t end = bar == std::string_view::npos ? list.size() : bar;
        if (end > start) use(list.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

void GLibSpriteParts::Add(std::string_view name) {
    const auto at = std::lower_bound(states_.begin(), states_.end(), name);
    if (at == states_.end() || *at != name) {
        states_.emplace(at, name);
        ++version_;
    }
}

void GLibSpriteParts::Remove(std::string_view name) {
    const auto at = std::lower_bound(states_.begin(), states_.end(), name);
    if (at != states_.end() && *at == name) {
        states_.erase(at);
        ++version_;
    }
}

GResult GLibSpriteParts::SetState(const char* names) {
    // Clearing a non-empty set moves the version and each name added moves it again, so setting
    // the same names anew also counts as a change.
    if (!states_.empty()) ++version_;
    states_.clear();
    return AddState(names);
}

GResult GLibSpriteParts::AddState(const char* names) {
    ForEachName(names, [this](std::string_view name) { Add(name); });
    return kGOk;
}

GResult GLibSpriteParts::RemoveState(const char* names) {
    ForEachName(names, [this](std::string_view name) { Remove(name); });
    return kGOk;
}

const char* GLibSpriteParts::GetStateName(int32_t i) const {
    return i >= 0 && i < GetStateCount() ? states_[size_t(i)].c_str() : nullptr;
}

bool GLibSpriteParts::HasState(std::string_view name) const {
    return std::binary_search(states_.begin(), states_.end(), name);
}
