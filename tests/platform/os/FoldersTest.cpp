/*
 * Runs the folder functions on real files in the sandbox: atomic writes that fail, follow a killed
 * run or compete with each other, tree deletion around links, and the choice of the desktop
 * folder. Some tests change state of the whole process, such as the file size limit, a signal's
 * handling or the data folder, and must put it back before they go on.
 */
#include "platform/os/Folders.h"

#include "support/Sandbox.h"

#include <gmock/gmock.h>

#include <csignal>
#include <thread>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace larkmead::os {
namespace {

TEST(OsFolders, AWriteThatFailsHalfWayKeepsTheOldFile) {
    ASSERT_TRUE(WriteFileAtomically("saves/profiles.xml", "old"));

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Lowers only the soft limit; an unprivileged process could not raise the hard one again.
    const rlimit tiny{10, usual.rlim_max};
    // Writing past the limit raises this signal, which ends the process by default. Ignored, it
    // lets the write return an error.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool written = WriteFileAtomically("saves/profiles.xml", std::string(100, 'x'));
    // Restored before the checks, since the limit holds for any file this process writes.
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadWholeFile("saves/profiles.xml"), "old");
    EXPECT_THAT(ListFolder("saves"), testing::ElementsAre("profiles.xml"));
}

TEST(OsFolders, KilledWritesLeaveNoTemporariesBehind) {
    // What killed saves left: one of today's name, a link planted in its place, and the thread-named ones
    // of earlier versions. Other files of such names are left alone.
    test::WriteFile("saves/settings.tmp", "half");
    test::WriteFile("saves/profiles.xml.1234.tmp", "half");
    test::WriteFile("saves/profiles.xml.98765.tmp", "half");
    test::WriteFile("saves/profiles.xml.old.tmp", "mine");
    test::WriteFile("elsewhere", "precious");
    // Sits at the temporary's own name, so a write that followed it would overwrite "elsewhere".
    fs::create_symlink(fs::absolute("elsewhere"), "saves/profiles.xml.tmp");

    ASSERT_TRUE(WriteFileAtomically("saves/profiles.xml", "new"));
    ASSERT_TRUE(WriteFileAtomically("saves/settings", "new"));
    EXPECT_THAT(ListFolder("saves"),
                testing::UnorderedElementsAre("profiles.xml", "profiles.xml.old.tmp", "settings"));
    EXPECT_EQ(ReadWholeFile("elsewhere"), "precious");

    // Threads saving one file at once share its temporary in turn; the file is whole.
    std::vector<std::thread> threads;
    // Each thread writes its own letter, so a mixed file would show two writes interleaved.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back(
            [i] { EXPECT_TRUE(WriteFileAtomically("saves/settings", std::string(5000, 'a' + i))); });
    for (std::thread& thread : threads)
        thread.join();
    const std::string last = ReadWholeFile("saves/settings").value_or("");
    // An empty or unreadable file is compared with a text of x's and so fails.
    EXPECT_EQ(last, std::string(5000, last.empty() ? 'x' : last[0]));
    EXPECT_THAT(ListFolder("saves"),
                testing::UnorderedElementsAre("profiles.xml", "profiles.xml.old.tmp", "settings"));
}

TEST(OsFolders, DeletingATreeNeverFollowsALink) {
    test::WriteFile("precious/file", "x");
    test::WriteFile("doomed/sub/file", "x");
    // The target is absolute because a relative one would be resolved from the link's own folder.
    fs::create_directory_symlink(fs::absolute("precious"), "doomed/link");
    fs::create_directory_symlink(fs::absolute("precious"), "link");

    EXPECT_TRUE(DeleteFolderTree("doomed/"));
    // With a trailing slash the system resolves the link to its target, yet only the link may go.
    EXPECT_TRUE(DeleteFolderTree("link/"));
    EXPECT_FALSE(PathExists("doomed"));
    EXPECT_TRUE(PathExists("precious/file"));
}

TEST(OsFolders, TheDesktopIsTheConfiguredOneThenTheUsualOneThenTheDataFolder) {
    const std::string home = test::SandboxDir() / "home";
    // The three sources are tried from last resort to first choice; without a desktop folder the
    // data folder is used.
    SetAppDataFolder("/somewhere");
    EXPECT_EQ(GetDesktopFolder(), "/somewhere/");
    SetAppDataFolder({});

    CreateFolderTree(home + "/Desktop");
    EXPECT_EQ(GetDesktopFolder(), home + "/Desktop/");

    CreateFolderTree(home + "/Bureau");
    // The commented line must be skipped and $HOME expanded; the result also wins over the
    // existing "Desktop".
    test::WriteFile("config/user-dirs.dirs", "# XDG_DESKTOP_DIR=\"/\"\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    EXPECT_EQ(GetDesktopFolder(), home + "/Bureau/");
}

} // namespace
} // namespace larkmead::os
