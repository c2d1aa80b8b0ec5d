#pragma once
#include <string>
#include <string_view>

namespace brovel_test {

// The text repeated: long titles, questions and menu items.
inline std::string Repeated(std::string_view part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

}  // namespace brovel_test
