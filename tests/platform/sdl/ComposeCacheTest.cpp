/*
 * Checks where the compose cache of libX11 is put and when the app sets it up. The choice of path
 * is tested through composeCacheFolder, which takes the two variables' values as arguments, so its
 * cases need no change to the environment. useComposeCache works on the real environment and the
 * disk, so its tests run in a fixture that redirects XDG_CACHE_HOME to a temporary folder and
 * afterwards restores what it changed.
 */
#include "platform/sdl/ComposeCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

TEST(ComposeCache, TheFolderIsInTheUsersCacheFolder) {
    struct Case {
        // Null stands for a variable that is not set, as getenv reports it, and is tried apart
        // from an empty one.
        const char* xdgCacheHome;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/home/ada/.cache", "/home/ada", "/home/ada/.cache/fqtype/compose"},
        {"/var/cache/ada", "/home/ada", "/var/cache/ada/fqtype/compose"},
        {nullptr, "/home/ada", "/home/ada/.cache/fqtype/compose"},
        // A relative XDG_CACHE_HOME is to be ignored, as the base-directory rules say.
        {"cache", "/home/ada", "/home/ada/.cache/fqtype/compose"},
        {"", "/home/ada", "/home/ada/.cache/fqtype/compose"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        // A null char pointer must not be streamed, so the message shows "(unset)" for it.
        EXPECT_EQ(sdl::composeCacheFolder(c.xdgCacheHome, c.home), c.expected)
            << (c.xdgCacheHome ? c.xdgCacheHome : "(unset)") << ", "
            << (c.home ? c.home : "(unset)");
    }
}

// Sets XDG_CACHE_HOME to a fresh folder for one test, and puts the variables back.
class ComposeCacheEnvironment : public testing::Test {
  protected:
    // The values are copied into strings before the environment is changed, because setenv and
    // unsetenv may invalidate what getenv returned. XCOMPOSECACHE is cleared since a value already
    // there makes useComposeCache do nothing.
    void SetUp() override {
        if (const char* value = std::getenv("XCOMPOSECACHE")) saved_ = value;
        if (const char* value = std::getenv("XDG_CACHE_HOME")) savedCache_ = value;
        unsetenv("XCOMPOSECACHE");
        setenv("XDG_CACHE_HOME", folder_.path().c_str(), 1);
    }
    void TearDown() override {
        if (saved_)
            setenv("XCOMPOSECACHE", saved_->c_str(), 1);
        else
            unsetenv("XCOMPOSECACHE");
        if (savedCache_)
            setenv("XDG_CACHE_HOME", savedCache_->c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }
    TempFolder folder_{"fqtype-compose"};
    // Empty optionals mean the variable was not set, so TearDown unsets it again instead of
    // leaving it as an empty string.
    std::optional<std::string> saved_;
    std::optional<std::string> savedCache_;
};

TEST_F(ComposeCacheEnvironment, PointsLibX11AtAPrivateFolderForAnOrdinaryUserOnly) {
    const std::string used = sdl::useComposeCache();
    if (geteuid() == 0) {
        // libX11 keeps no cache for root.
        EXPECT_EQ(used, "");
        EXPECT_EQ(std::getenv("XCOMPOSECACHE"), nullptr);
        EXPECT_FALSE(std::filesystem::exists(folder_ / "fqtype"));
        return;
    }
    EXPECT_EQ(used, (folder_ / "fqtype/compose").string());
    // Fatal when null, because the next line builds a std::string from the pointer.
    ASSERT_NE(std::getenv("XCOMPOSECACHE"), nullptr);
    EXPECT_EQ(std::string(std::getenv("XCOMPOSECACHE")), used);
    // The whole permission set is compared, so a single bit for group or others fails the test.
    EXPECT_EQ(std::filesystem::status(used).permissions(), std::filesystem::perms::owner_all);
}

TEST_F(ComposeCacheEnvironment, LeavesAFolderThatTheUserChoseAsItIs) {
    setenv("XCOMPOSECACHE", "/somewhere/else", 1);
    EXPECT_EQ(sdl::useComposeCache(), "");
    EXPECT_EQ(std::string(std::getenv("XCOMPOSECACHE")), "/somewhere/else");
    // No folder is made either, which shows that the user's choice is respected before anything
    // touches the disk.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "fqtype"));
}

}  // namespace
