#pragma once
#include <string>

// A hero's name in Shift-JIS: family name and given name.
struct HeroNames {
    std::string family;
    std::string given;
    bool operator==(const HeroNames&) const = default;
};
