#include <filesystem>

#include <gtest/gtest.h>

#include "foundation/error_report.h"
#include "tests/support/test_output.h"

namespace {

// The process-wide logs open in whatever folder their first line is written in, so a test
// that ran earlier in the same program would decide where a later one's lines go. Each test
// starts in a fresh folder of its own with the logs ended, and the folder it came from is
// current again afterwards.
class OwnFolderPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        const std::filesystem::path folder = brovel_test::TestOutputFolder();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        std::filesystem::create_directories(folder);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        RestartLogs();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        RestartLogs();
        std::error_code error;
        std::filesystem::current_path(previous_, error);
    }
    static void RestartLogs() {
        GetSystemLog().Restart();
        GetDeviceLog().Restart();
    }
    std::filesystem::path previous_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new OwnFolderPerTest);
    return RUN_ALL_TESTS();
}
