/*
 * Splits a path at its separators and puts a test to each component, ending at the first failure.
 */
#include "foundation/safe_path.h"

#include "foundation/sjis.h"

namespace {

constexpr bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Calls visit(component) for every component, empty ones included; stops when it answers false.
template <class Visit>
bool EveryComponent(std::string_view path, Visit visit) {
    size_t begin = 0;
    for (size_t pos = 0;; pos = NextSjisChar(path, pos)) {
        // The end of the path closes a component too: "a/" gives "a" and "", and an empty path
        // gives one empty component.
        if (pos == path.size() || (SjisCharSize(path, pos) == 1 && IsSeparator(path[pos]))) {
            if (!visit(path.substr(begin, pos - begin))) return false;
            if (pos == path.size()) return true;
            begin = pos + 1;
        }
    }
}

}  // namespace

bool IsContainedPath(std::string_view path) {
    // A leading separator needs its own test: the walk would show it only as an empty component,
    // which the ".." test accepts.
    if (!path.empty() && IsSeparator(path[0])) return false;
    return EveryComponent(path, [](std::string_view part) { return part != ".."; });
}

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || !IsContainedPath(path)) return false;
    return EveryComponent(path, [](std::string_view part) { return !part.empty() && part != "."; });
}
