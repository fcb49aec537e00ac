// The debug log, the "-crash" option and the developer keys.
#include "app/DebugLog.h"
#include "app/ImageReports.h"
#include "data/ResourceTables.h"
#include "platform/images/ImageFile.h"
#include "platform/os/Folders.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "support/ChildProcess.h"
#include "support/Sandbox.h"
#include "support/TestApp.h"
#include "widgets/WidgetManager.h"

#include <gmock/gmock.h>

#include <csignal>

namespace larkmead::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::MatchesRegex;

// The log is UTF-16 without a byte order mark, so the mark is put in front here to let
// DecodeTextFile recognise the encoding. The result is UTF-8, like the literals it is compared
// with.
std::string ReadLog(const std::string& folder) {
    return text::ToUtf8(text::DecodeTextFile("\xFF\xFE" + ReadFile(folder + "Larkmead 2.log")));
}

TEST(DebugLogTest, TimeStampHasTwoDigitFields) {
    std::tm time{};
    // tm_year counts from 1900 and tm_mon from 0, so 109 and 6 stand for July 2009.
    time.tm_year = 109, time.tm_mon = 6, time.tm_mday = 3;
    time.tm_hour = 14, time.tm_min = 5, time.tm_sec = 9;
    EXPECT_EQ(FormatLogTimeStamp(time), L"[07/03/09 14:05:09] ");
}

TEST(DebugLogTest, RecordsARunOnTheDesktopOnlyWhenAskedTo) {
    struct LoadingApp : TestApp {
        // The qualified call goes straight to GameApp's loading, past anything TestApp puts in its
        // place.
        void LoadInBackground() override { GameApp::LoadInBackground(); }
    };
    const auto run = [](const std::string& logging) {
        WriteFile("properties/constants.xml",
                  "<constants><int tag='logging' value='" + logging + "'/></constants>");
        {
            LoadingApp app;
            FinishLoading(app);
            // The false leaves out the time stamp, as the expected log shows. The letters outside
            // ASCII check the encoding.
            WriteLog(L"Crêpe €", false);
        }
        // The app is gone and has closed its log with "Stopped Game", so this line must appear
        // nowhere.
        WriteLog(L"too late");
        // The tables are global; without this the first run's logging constant would still be
        // there in the second.
        ResetAllTables();
    };
    os::CreateFolderTree("home/Desktop");
    run("0");
    EXPECT_THAT(os::ListFolder("home/Desktop"), testing::IsEmpty());
    run("1");
    const std::string stamp = "\\[[0-9/]{8} [0-9:]{8}\\] ";
    EXPECT_THAT(ReadLog("home/Desktop/"),
                MatchesRegex(stamp + "Started Game\r\nCrêpe €\r\n" + stamp + "Stopped Game\r\n\r\n"));
}

TEST(CrashOptionTest, WritesAReportAndEnds) {
    ChildProcess game({"-crash"});
    // A negative code names the signal that ended the child: the report gets written, yet the
    // process still dies of the fault.
    EXPECT_EQ(game.Wait(), -SIGSEGV);
    EXPECT_FALSE(os::PathExists("crash.txt")); // not in the folder the game was started from
    const std::string report = ReadFile("data/Tolvar/Larkmead 2/crash.txt");
    EXPECT_THAT(report,
                AllOf(testing::StartsWith("Exception: Access Violation (code 0xc0000005) at address "),
                      HasSubstr("\nModule: larkmead2\nLogical Address: "), HasSubstr("CrashOnPurpose()+"),
                      HasSubstr("larkmead::AppBase::Initialize()+"),
                      HasSubstr("\n\nProduct: Larkmead 2\nVersion: v1.3\n")));
    // The output must hold the same report; its last character, the closing line break, is left
    // out of the comparison.
    EXPECT_THAT(game.Output(), HasSubstr(report.substr(0, report.size() - 1)));
}

// Starts every test in developer mode with Ctrl+Alt+D already typed: Ctrl is held down while Press
// adds Alt and the letter.
class DeveloperKeysTest : public AppTest {
protected:
    DeveloperKeysTest() {
        mApp.mDeveloperMode = true;
        KeyDown(mApp, os::VK_CONTROL);
        Press('D', os::VK_MENU);
        KeyUp(mApp, os::VK_CONTROL);
    }

    // The modifier is let go again, so a plain key pressed next is not taken for a combination.
    void Press(int key, int modifier) {
        KeyDown(mApp, modifier);
        PressKey(mApp, key);
        KeyUp(mApp, modifier);
    }

    const std::string mDataFolder = os::GetAppDataFolder();
};

TEST_F(DeveloperKeysTest, DoNothingForAPlayer) {
    // Cleared after the constructor has already typed the combination, so the flag has to be
    // looked at on each key press and not only once.
    mApp.mDeveloperMode = false;
    PressKey(mApp, os::VK_F10);
    PressKey(mApp, os::VK_F11);
    EXPECT_EQ(mApp.mStepMode, StepMode::Normal);
    EXPECT_FALSE(os::PathExists(mDataFolder + "_screenshots"));
}

TEST_F(DeveloperKeysTest, StepAndSlowTheLoopAndSwitchTheOverlay) {
    const int start = mApp.mUpdateCount;
    PressKey(mApp, os::VK_F10);
    RunLoopFor(mApp, 200);
    // Although the loop runs for 200 ms, a plain F10 lets just one update through.
    EXPECT_EQ(mApp.mUpdateCount, start + 1);
    Press(os::VK_F10, os::VK_SHIFT);
    Press(os::VK_F10, os::VK_CONTROL);
    RunLoopFor(mApp, 1000);
    // One update comes from the single step and about 25 from the slowed second, a quarter of the
    // 100 that a second has at 10 ms each.
    EXPECT_NEAR(mApp.mUpdateCount - start, 26, 3);
    Press(os::VK_F10, os::VK_CONTROL);
    EXPECT_EQ(mApp.mUpdateMultiplier, 1);

    // With Shift, F3 shows the overlay or moves on to its next kind; without Shift it hides it
    // here.
    Press(os::VK_F3, os::VK_SHIFT);
    EXPECT_TRUE(mApp.mShowOverlay && mApp.mOverlayKind == OverlayKind::MousePosition);
    Press(os::VK_F3, os::VK_SHIFT);
    EXPECT_TRUE(mApp.mShowOverlay && mApp.mOverlayKind == OverlayKind::FrameRate);
    PressKey(mApp, os::VK_F3);
    EXPECT_FALSE(mApp.mShowOverlay);
}

TEST_F(DeveloperKeysTest, ScreenshotTakesTheNextNumber) {
    const std::string folder = mDataFolder + "_screenshots/";
    PressKey(mApp, os::VK_F11);
    // Only image7.png counts towards the next number. The others have another name or extension,
    // no number, or one too large for a 32-bit int, so the next shot is image8.png and not
    // image51.png.
    for (const char* name :
         {"image7.png", "notes.png", "image50.jpg", "image.png", "image99999999999999.png"})
        WriteFile(folder + name, "");
    {
        Graphics g(mApp.mWidgetManager->mScreenImage);
        g.SetColor({255, 0, 0});
        g.FillRect(0, 0, 10, 10);
    }
    PressKey(mApp, os::VK_F11);

    EXPECT_TRUE(os::PathExists(folder + "image1.png"));
    const auto shot = images::LoadFromDisk(folder + "image8.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->pixels.size(), 800u * 600);
    EXPECT_EQ(shot->pixels[0], 0xFFFF0000);
}

TEST_F(DeveloperKeysTest, DumpListsImagesBySizeAndStatisticsSumThemUp) {
    Image small, large, empty;
    small.SetPath(L"art/<b>&");
    // 64 * 32 pixels of 4 bytes make 8,192 bytes. The small image takes only the first four
    // pixels, 16 bytes.
    const std::vector<uint32_t> green(64 * 32, 0xFF00FF00);
    small.SetBits(green.data(), 2, 2);
    large.SetBits(green.data(), 64, 32);
    // Drawing gives the large image a texture of another 8,192 bytes. It is therefore listed with
    // 16,384, and the total with the small one is 16,400.
    Graphics(mApp.mWidgetManager->mScreenImage).DrawImage(&large, 0, 0);
    const std::string folder = mDataFolder + "_dump/";
    // A dump has to clear the folder first, so this file must not be in the listing below.
    WriteFile(folder + "stale.png", "");

    Press(os::VK_F11, os::VK_SHIFT);
    EXPECT_THAT(os::ListFolder(folder), testing::ElementsAre("imagelist.html", "img0000.png", "img0001.png",
                                                             "thumb0000.jpg", "thumb0001.jpg"));
    // The largest image comes first, which makes number 0000 the 64 by 32 one. The image without
    // pixels gets no number.
    EXPECT_EQ(images::LoadFromDisk(folder + "img0000.png")->pixels, green);
    EXPECT_THAT(
        ReadFile(folder + "imagelist.html"),
        AllOf(HasSubstr("Total Image Allocation: 16,400 bytes<BR><TABLE"),
              HasSubstr("<TD><A HREF=img0000.png><IMG SRC=thumb0000.jpg WIDTH=64 HEIGHT=64></A></TD>\n"
                        "<TD ALIGN=RIGHT>64 x 32<BR>16,384 bytes</TD>\n<TD>mBits<BR>8,192</TD>\n"
                        "<TD>&nbsp;</TD>\n<TD>Texture<BR>"),
              HasSubstr("<TD>art/&lt;b>&amp;</TD>")));

    PressKey(mApp, os::VK_F8);
    ASSERT_EQ(mApp.mBoxes.size(), 1u);
    EXPECT_EQ(mApp.mBoxes[0].caption, "Video Stats");
    EXPECT_THAT(mApp.mBoxes[0].text, HasSubstr("Num Sounds: 0\r\nAvailable Texture Memory: "));
    // Only the drawn image has a texture. The RAM line counts two images, since the empty one is
    // left out, and rounds their 8,208 bytes to 8 KB.
    EXPECT_EQ(DescribeImageMemory({&small, &large, &empty}, true),
              "Texture Memory: 8 KB\r\nA8R8G8B8: 1 - 8 KB\r\nA4R4G4B4: 0 - 0 KB\r\nR5G6B5: 0 - 0 KB\r\n"
              "Surface A8R8G8B8: 0 - 0 KB\r\nRAM: 2 - 8 KB\r\n");
}

TEST_F(DeveloperKeysTest, ProfilerCountsBetweenTwoPresses) {
    // These three updates lie before the first press and must not be counted; the seven between
    // the presses take 70 ms.
    RunUpdates(mApp, 3);
    PressKey(mApp, os::VK_F2);
    RunUpdates(mApp, 7);
    PressKey(mApp, os::VK_F2);
    EXPECT_THAT(mApp.Popups(),
                testing::ElementsAre(AllOf(HasSubstr("Time: 70 ms"), HasSubstr("Updates: 7\r"))));
}

TEST(ImageReportsTest, GroupsDigitsInThrees) {
    // 999 and 1000 lie on either side of the first comma, and 100000 must not begin with one.
    for (const auto& [number, expected] :
         {std::pair{0, "0"}, {999, "999"}, {1000, "1,000"}, {100000, "100,000"}, {1234567, "1,234,567"}})
        EXPECT_EQ(FormatThousands(number), expected);
}

} // namespace
} // namespace larkmead::test
