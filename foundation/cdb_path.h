#pragma once
#include <string_view>

// Paths of the configuration database: components separated by '/' or '\' (never by a
// byte of a double-byte character). An empty component (a leading separator, or two in a
// row) stands for the root of the tree; "." and ".." are ordinary names.

struct CDBPathComponent {
    std::string_view name;
    bool separated = false;  // ended with a separator
    bool broken = false;     // the path ends inside a double-byte character
};

// Takes components off a path one at a time.
class CDBPathCursor {
public:
    explicit CDBPathCursor(std::string_view path) : path_(path) {}
    // False when the path is used up.
    bool Next(CDBPathComponent& out);

private:
    std::string_view path_;
    size_t pos_ = 0;
};
