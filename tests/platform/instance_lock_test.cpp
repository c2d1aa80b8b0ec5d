/*
 * Checks that a named lock file admits one holder at a time, and that the file and its folder stay
 * private to the user. Most tests lock inside a throwaway folder through AcquireIn; the later ones
 * set environment variables and go through RuntimeFolder, which picks the folder that Acquire then
 * uses. The environment overrides are scoped objects, so each has to stay alive until the calls
 * that read the variable are done.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/platform/scoped_env.h"
#include "platform/testing/temp_folder.h"

using platform::TempFolder;

namespace {

namespace fs = std::filesystem;

TEST(InstanceLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempFolder folder("brovel-lock");
    platform::InstanceLock first;
    platform::InstanceLock second;
    ASSERT_EQ(first.AcquireIn(folder.Path(), "Brovel_APP"), platform::InstanceLock::Result::kAcquired);
    // Both holders live in one process, so the lock must conflict there too; fcntl record locks,
    // which belong to the process, would let the second one in.
    EXPECT_EQ(second.AcquireIn(folder.Path(), "Brovel_APP"), platform::InstanceLock::Result::kAlreadyRunning);
    EXPECT_FALSE(second.IsHeld());
    // Another mutex name is another lock.
    platform::InstanceLock other;
    EXPECT_EQ(other.AcquireIn(folder.Path(), "Other_APP"), platform::InstanceLock::Result::kAcquired);
    first.Release();
    EXPECT_EQ(second.AcquireIn(folder.Path(), "Brovel_APP"), platform::InstanceLock::Result::kAcquired);
}

TEST(InstanceLock, TheLockFileIsPrivateToTheUser) {
    TempFolder folder("brovel-lock");
    platform::InstanceLock lock;
    ASSERT_EQ(lock.AcquireIn(folder.Path(), "Brovel_APP"), platform::InstanceLock::Result::kAcquired);
    struct stat st{};
    ASSERT_EQ(stat((folder.Path() + "/Brovel_APP.lock").c_str(), &st), 0);
    // The mask drops the file type bits, leaving read and write for the owner and nothing for
    // group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_uid, getuid());
}

TEST(InstanceLock, ASymlinkPlantedAtTheLockPathIsNotFollowed) {
    TempFolder folder("brovel-lock");
    const std::string victim = folder.Path() + "/victim";
    // The link's target does not exist. An open that followed the link and created the file would
    // make it, so its absence afterwards shows that the link was not followed.
    fs::create_symlink(victim, folder.Path() + "/Brovel_APP.lock");
    platform::InstanceLock lock;
    EXPECT_EQ(lock.AcquireIn(folder.Path(), "Brovel_APP"), platform::InstanceLock::Result::kFailed);
    EXPECT_FALSE(lock.GetError().empty());
    EXPECT_FALSE(fs::exists(victim));
}

TEST(InstanceLock, MutexNamesBecomePlainFileNames) {
    // Separators, spaces and bytes outside ASCII each become one underscore, while dots stay: the
    // two bytes 83 81 give "__". A name that is empty or just ".." gets a leading underscore, so
    // ".." turns into "_" + ".." + ".lock".
    const struct {
        const char* mutex;
        const char* file;
    } cases[] = {
        {"Brovel_APP", "Brovel_APP.lock"},
        {"../../etc/passwd", ".._.._etc_passwd.lock"},
        {"a b\\c", "a_b_c.lock"},
        {"..", "_...lock"},
        {"", "_.lock"},
        {"\x83\x81", "__.lock"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::InstanceLock::FileNameFor(c.mutex), c.file) << c.mutex;
}

TEST(InstanceLock, TheRuntimeFolderIsUsedWhenItIsPrivate) {
    TempFolder runtime("brovel-lock");
    ASSERT_EQ(chmod(runtime.Path().c_str(), 0700), 0);
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path());
    EXPECT_EQ(platform::InstanceLock::RuntimeFolder(), runtime.Path());
    platform::InstanceLock lock;
    EXPECT_EQ(lock.Acquire("Brovel_APP"), platform::InstanceLock::Result::kAcquired);
    EXPECT_TRUE(fs::exists(runtime.Path() + "/Brovel_APP.lock"));
}

TEST(InstanceLock, ASharedOrMissingRuntimeFolderFallsBackToAPrivateCacheFolder) {
    TempFolder cache("brovel-lock");
    ScopedEnv cacheEnv("XDG_CACHE_HOME", cache.Path());
    // Three reasons to pass over XDG_RUNTIME_DIR: the system's temporary folder, which is normally
    // shared, an unset variable, and a relative path.
    for (const std::optional<std::string>& runtime :
         {std::optional<std::string>(fs::temp_directory_path().string()), std::optional<std::string>(),
          std::optional<std::string>("relative/run")}) {
        ScopedEnv env("XDG_RUNTIME_DIR", runtime);
        const std::optional<std::string> folder = platform::InstanceLock::RuntimeFolder();
        ASSERT_TRUE(folder);
        EXPECT_EQ(*folder, cache.Path() + "/brovel");
        struct stat st{};
        ASSERT_EQ(stat(folder->c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
}

TEST(InstanceLock, AFallbackFolderOpenToOthersIsMadePrivate) {
    TempFolder cache("brovel-lock");
    ScopedEnv cacheEnv("XDG_CACHE_HOME", cache.Path());
    ScopedEnv env("XDG_RUNTIME_DIR", std::nullopt);
    const std::string folder = cache.Path() + "/brovel";
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    // The umask can strip bits from the mode given to mkdir, so chmod sets 0777 for certain before
    // the folder is tried.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    EXPECT_EQ(platform::InstanceLock::RuntimeFolder(), folder);
    struct stat st{};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
