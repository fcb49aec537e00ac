#include "platform/os/Folders.h"

#include "support/Sandbox.h"

#include <gmock/gmock.h>

#include <csignal>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace larkmead::os {
namespace {

TEST(OsFolders, AWriteThatFailsHalfWayKeepsTheOldFile) {
    ASSERT_TRUE(WriteFileAtomically("saves/profiles.xml", "old"));

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tiny{10, usual.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool written = WriteFileAtomically("saves/profiles.xml", std::string(100, 'x'));
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadWholeFile("saves/profiles.xml"), "old");
    EXPECT_THAT(ListFolder("saves"), testing::ElementsAre("profiles.xml"));
}

TEST(OsFolders, DeletingATreeNeverFollowsALink) {
    test::WriteFile("precious/file", "x");
    test::WriteFile("doomed/sub/file", "x");
    fs::create_directory_symlink(fs::absolute("precious"), "doomed/link");
    fs::create_directory_symlink(fs::absolute("precious"), "link");

    EXPECT_TRUE(DeleteFolderTree("doomed/"));
    EXPECT_TRUE(DeleteFolderTree("link/"));
    EXPECT_FALSE(PathExists("doomed"));
    EXPECT_TRUE(PathExists("precious/file"));
}

TEST(OsFolders, TheDesktopIsTheConfiguredOneThenTheUsualOneThenTheDataFolder) {
    const std::string home = test::SandboxDir() / "home";
    SetAppDataFolder("/somewhere");
    EXPECT_EQ(GetDesktopFolder(), "/somewhere/");
    SetAppDataFolder({});

    CreateFolderTree(home + "/Desktop");
    EXPECT_EQ(GetDesktopFolder(), home + "/Desktop/");

    CreateFolderTree(home + "/Bureau");
    test::WriteFile("config/user-dirs.dirs", "# XDG_DESKTOP_DIR=\"/\"\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    EXPECT_EQ(GetDesktopFolder(), home + "/Bureau/");
}

} // namespace
} // namespace larkmead::os
