#pragma once
#include <filesystem>

namespace brovel_test {

// The running test's own folder, also its current folder while it runs: what a test leaves
// for a look (logs, pictures of failed golden frames) goes here, apart from every other test.
std::filesystem::path TestOutputFolder();

}  // namespace brovel_test
