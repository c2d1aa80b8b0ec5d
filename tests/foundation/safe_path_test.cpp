/*
 * Checks two tests for paths that come from data, using one table of cases. Both refuse absolute
 * paths and any ".." component, with either slash as separator and without mistaking a Shift-JIS
 * trail byte for one.
 */
#include <gtest/gtest.h>

#include "foundation/safe_path.h"

namespace {

TEST(SafePathTest, PathsFromDataStayInsideTheirFolder) {
    struct Case {
        const char* path;
        bool contained;
        // Stricter than contained: empty components, "." components, a trailing slash and the
        // empty path are refused too.
        bool safeName;
    };
    const Case cases[] = {
        {"a.png", true, true},
        {"pic/a.png", true, true},
        {"pic\\a.png", true, true},
        {"..a/b..", true, true},
        {"\x83\x5c/a", true, true},  // the trail byte of the first character equals '\'
        {"\x83\x5c", true, true},
        {"..", false, false},
        {"../a", false, false},
        {"a/../b", false, false},
        {"a\\..\\b", false, false},
        {"a/..", false, false},
        {"/etc/passwd", false, false},
        {"\\a", false, false},
        {"//server/a", false, false},
        {"a//b", true, false},
        {"a/./b", true, false},
        {"a/", true, false},
        {"", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsContainedPath(c.path), c.contained);
        EXPECT_EQ(IsSafeRelativePath(c.path), c.safeName);
    }
}

}  // namespace
