/*
 * Checks that settings survive the way through their file, and that damaged or unusable files are
 * reported while the other values live on. Values go in through Write and reach the disk with
 * Flush; a second object or the file's raw text then shows what was stored.
 */
#include "platform/os/Settings.h"

#include "platform/os/Folders.h"

#include "support/Sandbox.h"

#include <gmock/gmock.h>

namespace larkmead::os {
namespace {

using testing::HasSubstr;

TEST(OsSettings, ValuesComeBackWithTheirTypes) {
    // Written without escapes, the line break would start a new line that reads as a setting named
    // Muted, which the last check looks for. The backslash before the n must not turn into a line
    // break either.
    const std::string text = "a=b\r\nMuted=dword:1 \\n";
    Settings written("deep/folder/settings");
    written.Write("PreferredX", -1);
    written.Write("Test3D\\RuntimeError", text);
    // Text made of digits must stay text and not come back as a number.
    written.Write("Digits", "85");
    ASSERT_TRUE(written.Flush());

    const Settings read("deep/folder/settings");
    EXPECT_EQ(read.Read("PreferredX"), SettingValue(-1));
    EXPECT_EQ(read.Read("Test3D\\RuntimeError"), SettingValue(text));
    EXPECT_EQ(read.Read("Digits"), SettingValue("85"));
    EXPECT_FALSE(read.Read("Muted"));
}

TEST(OsSettings, DamagedLinesAreReportedAndLeftOut) {
    for (const char* bad : {"B=dwo", "B=dword:", "B=dword:12x", "B=dword:99999999999", "\xFF\x01garbage"}) {
        SCOPED_TRACE(bad);
        test::WriteFile("settings", std::string("A=dword:4294967295\r\n") + bad + "\nC=dword:3");
        test::LogCapture log;
        Settings settings("settings");
        EXPECT_THAT(log.Warnings(), HasSubstr("settings is damaged at line 2"));
        EXPECT_TRUE(settings.Flush());
        // 4294967295 is 2^32 - 1, which is -1 as a signed 32-bit value and is saved as such. The
        // damaged line is gone and line ends are plain \n.
        EXPECT_EQ(test::ReadFile("settings"), "A=dword:-1\nC=dword:3\n");
    }
}

TEST(OsSettings, AnUnusableFileIsReportedAndValuesLiveOnInMemory) {
    // A folder with something in it stands where the file should be, so it can be neither read nor
    // replaced.
    std::filesystem::create_directories("settings/occupied");
    test::LogCapture log;
    Settings settings("settings");
    settings.Write("A", 1);
    EXPECT_FALSE(settings.Flush());
    EXPECT_EQ(settings.Read("A"), SettingValue(1));
    EXPECT_THAT(log.Warnings(), HasSubstr("Cannot read the settings file settings"));
    EXPECT_THAT(log.Warnings(), HasSubstr("Cannot write the settings file settings"));
}

TEST(OsSettings, ASaveTakesOverTheTemporariesOfKilledOnes) {
    test::WriteFile("store/settings.tmp", "A=dword:1\nB=");
    test::WriteFile("store/settings.31337.tmp", "A=dword:1\n");
    Settings settings("store/settings");
    settings.Write("A", 2);
    ASSERT_TRUE(settings.Flush());
    EXPECT_THAT(ListFolder("store"), testing::ElementsAre("settings"));
    EXPECT_EQ(test::ReadFile("store/settings"), "A=dword:2\n");
}

} // namespace
} // namespace larkmead::os
