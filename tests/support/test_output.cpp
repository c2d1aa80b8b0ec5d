#include "tests/support/test_output.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace brovel_test {

std::filesystem::path TestOutputFolder() {
    // A whole program's run beside the one-test-per-process runs has a root of its own.
    const char* root = std::getenv("BROVEL_TEST_OUTPUT_DIR");
    const char* binary = std::getenv("BROVEL_BINARY_DIR");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path folder =
        root ? std::filesystem::path(root) : std::filesystem::path(binary ? binary : ".") / "tests" / "out";
    if (!test) return folder;
    // Parameterised names carry '/', which must not make further folders.
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return folder / name;
}

}  // namespace brovel_test
