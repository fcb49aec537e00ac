/*
 * Takes the application through start-up, running and shut-down and judges it by what it leaves
 * behind: the order of its hooks, the settings file, and the output and exit code of a child
 * process. Tests inside this process build a TestApp, which is ready at once unless it gets
 * Uninitialized; then members or the command line can be set before Initialize() reads them. Tests
 * that need a real process end, a signal or a second copy use ChildProcess or a death test and
 * look at the files afterwards. The InProgress setting runs through many of them: it is raised
 * early in start-up and has to be back at 0 after every orderly end.
 */
#include "app/ProbeWidget.h"
#include "data/ProfileManager.h"
#include "data/Profiles.h"
#include "platform/os/DesktopLoss.h"
#include "platform/os/Environment.h"
#include "platform/os/Folders.h"
#include "platform/os/Signals.h"
#include "support/ChildProcess.h"
#include "support/Sandbox.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>

#include <csignal>

namespace larkmead::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;

constexpr const char* kSettingsFile = "config/Tolvar/Larkmead 2/settings";

// Appends each call to one string, so that settings, hooks and shut-down can be compared as a
// single sequence. It passes Uninitialized because virtual calls made while the base is being
// constructed would not reach these overrides; Initialize() has to run on the finished object.
class RecordingApp : public TestApp {
public:
    RecordingApp() : TestApp(Uninitialized{}) {}

    std::optional<os::SettingValue> RegistryRead(const std::string& name) override {
        mCalls += name + "? ";
        return TestApp::RegistryRead(name);
    }
    bool RegistryWrite(const std::string& name, const os::SettingValue& value) override {
        // std::get<int> throws if the value holds another type, so the trace also demands that
        // every setting written here is an int.
        mCalls += text::Format("%s=%d ", name, std::get<int>(value));
        return TestApp::RegistryWrite(name, value);
    }
    // Not forwarded to the base, so no real argument can change the trace.
    void ReadCommandLine() override { mCalls += "arguments "; }
    bool ChangeDirectoryHook(const std::string&) override {
        mCalls += "folder ";
        return false;
    }
    void OnBeforeWindowShown() override { Note("window"); }
    void OnBeforeDeviceInit() override { Note("device"); }
    void OnInit() override { Note("ready"); }
    void OnShutdown() override { mCalls += "shutdown "; }
    void OnPreTerminate() override { mCalls += "terminate "; }

    // The letters tell what exists at the moment of the call: "device(w)" means that there is a
    // window but no sound yet, "ready(wsm)" that window, sound manager and music interface are all
    // there.
    void Note(const char* call) {
        mCalls += text::Format("%s(%s%s%s) ", call, mWindow ? "w" : "", mSoundManager ? "s" : "",
                               mMusicInterface ? "m" : "");
    }

    std::string mCalls;
};

TEST(AppBaseLifeCycle, StartUpAndShutDownKeepTheirOrder) {
    RecordingApp app;
    app.mIsWindowed = false;
    app.Initialize();
    // The exchange empties the trace, so the comparison after Run() sees only what shutting down
    // adds.
    EXPECT_EQ(
        std::exchange(app.mCalls, {}),
        "MusicVolume? SfxVolume? Muted? ScreenMode? PreferredX? PreferredY? CustomCursors? WaitForVSync? "
        "InProgress? InProgress=1 arguments folder window() device(w) ready(wsm) ");
    // The flag is the only setting on disk at this point. Reading the others found nothing stored
    // and must not write their defaults.
    EXPECT_EQ(ReadFile(kSettingsFile), "InProgress=dword:1\n");
    EXPECT_EQ(os::GetAppDataFolder(), SandboxDir() / "data/Tolvar/Larkmead 2/");

    app.mWindow->PostMessage(os::WM_SIZE, os::SIZE_MINIMIZED); // Its muting is not to be saved.
    // Both messages are posted before Run(), so the loop finds them waiting and comes to its end
    // by itself.
    app.mWindow->PostMessage(os::WM_CLOSE);
    app.Run();
    // ScreenMode is 1 because mIsWindowed was cleared before Initialize(). The whole list is
    // expected twice below, as the settings are saved once after the shutdown hook and again after
    // the terminate hook.
    const std::string saved = "MusicVolume=85 SfxVolume=85 Muted=0 ScreenMode=1 PreferredX=-1 PreferredY=-1 "
                              "CustomCursors=1 InProgress=0 WaitForVSync=0 ";
    EXPECT_EQ(app.mCalls, "shutdown " + saved + "terminate " + saved);
    EXPECT_FALSE(app.mWindow->IsVisible());
}

TEST(AppBaseLifeCycle, WidgetsDieWhileTheGameLayerLivesEvenThoseAddedOnTheWay) {
    bool gameLayerAlive = false;
    {
        TestApp app;
        // The first probe adds a second one while it is being deleted. Only the second one's
        // deletion can set the flag, so the test fails both if that late widget is never deleted
        // and if gGameApp is already null by then.
        ProbeWidget::AddTo(app).mOnDelete = [&] {
            ProbeWidget::AddTo(app).mOnDelete = [&] { gameLayerAlive = gGameApp != nullptr; };
        };
    }
    EXPECT_TRUE(gameLayerAlive);
    EXPECT_EQ(gApp, nullptr);
}

TEST(AppBaseLifeCycle, TheCrashInfoCountsHoursBeyondADay) {
    TestApp app;
    // 90,061,000 ms are 25 hours (90,000,000), one minute (60,000) and one second (1,000); a clock
    // that started again after a day would show 01:01:01.
    app.mClock.Advance(90'061'000);
    EXPECT_THAT(app.GetGameCrashInfo(),
                testing::StartsWith("Product: Larkmead 2\r\nVersion: v1.3\r\nTime Loaded: "
                                    "25:01:01\r\nFullscreen: No\r\nPrimary ThreadId: "));
}

TEST(AppBaseSettings, StoredValuesAreCheckedAndSurviveARun) {
    // Each pair holds the stored line and the line a run writes back. Numbers are brought into
    // range: 500 becomes 100 and -3 becomes 0. Switches are clamped too, which is why Muted=5
    // gives 1 but Muted=-1 gives 0. A value of the wrong type, such as the string for ScreenMode,
    // counts for nothing.
    const std::pair<std::string, std::string> cases[] = {
        {"MusicVolume=dword:29", "MusicVolume=dword:29"},
        {"MusicVolume=dword:500", "MusicVolume=dword:100"},
        {"SfxVolume=dword:-3", "SfxVolume=dword:0"},
        {"Muted=dword:5", "Muted=dword:1"},
        {"Muted=dword:-1", "Muted=dword:0"},
        {"ScreenMode=dword:1", "ScreenMode=dword:1"},
        {"ScreenMode=string:1", "ScreenMode=dword:0"},
        {"PreferredY=dword:77", "PreferredY=dword:77"},
        {"CustomCursors=dword:0", "CustomCursors=dword:0"},
        {"WaitForVSync=dword:2", "WaitForVSync=dword:1"},
    };
    for (const auto& [stored, saved] : cases) {
        WriteFile(kSettingsFile, stored);
        // The temporary app reads the file as it is built and saves when it shuts down. A setting
        // that was already in the file keeps its place at the top, which the StartsWith below
        // relies on.
        TestApp().RequestShutdown();
        EXPECT_THAT(ReadFile(kSettingsFile), testing::StartsWith(saved + "\n"));
    }
}

TEST(AppBaseCommandLine, AFolderArrivesIntact) {
    // Only the first '=' or ':' parts the name from the value, so later ones, spaces and a closing
    // quote stay in the folder. Arguments without a name are passed over, and the last -changedir
    // wins.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"-changedir=/a b/c:d=e\""}, "/a b/c:d=e\""},
        {{"-changedir:/x=y"}, "/x=y"},
        {{"=stray", "", "-changedir=z"}, "z"},
        {{"-changedir=z", "-screensaver", "-changedir=later", "/s"}, "later"},
        {{"/s", "-changedir=y", "-screensaver"}, "y"},
    };
    for (const auto& [arguments, folder] : cases) {
        TestApp app{TestApp::Uninitialized{}};
        app.SplitCommandLine(arguments);
        EXPECT_EQ(app.mWorkingFolder, folder);
    }
}

TEST(AppBaseProgram, AWrongDataFolderIsNamedAndEndsTheGame) {
    os::CreateFolderTree("empty");
    WriteFile("file", "x");
    const std::pair<std::string, std::string> cases[] = {
        {"nowhere", "Cannot open the game's folder \"nowhere\": there is no such folder."},
        {"file", "Cannot open the game's folder \"file\": it is not a folder that can be read."},
        {"empty", "The folder \"empty\" holds no game data: neither main.pak nor properties/assets.xml is in "
                  "it."},
    };
    for (const auto& [folder, message] : cases) {
        ChildProcess program({"-changedir=" + folder});
        EXPECT_EQ(program.Wait(), 1) << program.Output();
        EXPECT_THAT(program.Output(), HasSubstr(message));
        // The flag was raised before the folder was tried, so this early end has to take it back
        // as well.
        EXPECT_THAT(ReadFile(kSettingsFile), HasSubstr("InProgress=dword:0"));
    }
}

class AppBaseScreensaver : public testing::Test {
protected:
    void Start(const std::vector<std::string>& arguments) {
        // The command line is read inside Initialize(), so it has to be in place first.
        os::SetCommandLine(arguments);
        mApp.Initialize();
    }

    TestApp mApp{TestApp::Uninitialized{}};
};

TEST_F(AppBaseScreensaver, RunsFullScreenLogsItsPopupsAndEndsAtTheFourthMove) {
    WriteFile("ScrError.txt", "from an earlier run\n");
    Start({"-screensaver"});
    EXPECT_TRUE(mApp.mWindow->IsFullScreen());
    EXPECT_EQ(mApp.GetCursor(), kCursorNone);

    mApp.ShowPopupA("one");
    EXPECT_EQ(mApp.ShowMessageBoxA("two", "caption"), os::IDOK);
    EXPECT_TRUE(mApp.Popups().empty());
    // MatchesRegex has to match the whole file, so the line from the earlier run must be gone.
    EXPECT_THAT(ReadFile("ScrError.txt"),
                testing::MatchesRegex("one ..:..:.. 1000000\ntwo ..:..:.. 1000000\n"));

    // The second 2 leaves the pointer where it was, so these four events make only three moves;
    // the one to 4 is the fourth.
    for (const int x : {1, 2, 2, 3})
        MouseMove(mApp, x, 0);
    EXPECT_FALSE(mApp.mShuttingDown);
    MouseMove(mApp, 4, 0);
    EXPECT_TRUE(mApp.mShuttingDown);
    // Full screen comes from the screensaver here and must not be stored as the player's choice.
    EXPECT_THAT(ReadFile(kSettingsFile), testing::Not(HasSubstr("ScreenMode")));
}

TEST_F(AppBaseScreensaver, APreviewIsAWindowThatIgnoresInput) {
    Start({"-screensaver", "/P", "1234"});
    EXPECT_FALSE(mApp.mWindow->IsFullScreen());
    Click(mApp, 1, 1);
    PressKey(mApp, 'A');
    EXPECT_FALSE(mApp.mShuttingDown);
}

TEST_F(AppBaseScreensaver, ReadsEveryOptionAndLeavesNoGameInProgress) {
    // Without this file the sandbox would be turned down as a folder that holds no game data.
    WriteFile("properties/assets.xml", "<assets/>");
    // A screensaver may run beside a game or after one that broke off. A flag of 1 that it finds
    // has to stay 1; if there is none, it leaves 0.
    for (const char* before : {"", "InProgress=dword:1\n"}) {
        WriteFile(kSettingsFile, before);
        TestApp app{TestApp::Uninitialized{}};
        os::SetCommandLine({"/p", "77", "-screensaver", "-changedir=" + SandboxDir().string()});
        app.Initialize();
        EXPECT_TRUE(app.IsScreensaver());
        EXPECT_TRUE(app.HasScreensaverPreview());
        EXPECT_EQ(app.mWorkingFolder, SandboxDir().string());
        app.RequestShutdown();
        EXPECT_THAT(ReadFile(kSettingsFile),
                    HasSubstr(*before ? "InProgress=dword:1" : "InProgress=dword:0"));
    }
}

TEST_F(AppBaseScreensaver, TheOptionsBoxEndsItWithoutAWindow) {
    Start({"-screensaver", "/c"});
    mApp.Run();
    EXPECT_THAT(mApp.Popups(), testing::ElementsAre("This screen saver has no options that you can set."));
    EXPECT_FALSE(mApp.mWindow);
}

TEST(AppBaseProgram, EndsInGoodOrderOnASignal) {
    // The second run goes through the real window code, on SDL's driver without a screen.
    const std::pair<int, std::vector<std::string>> runs[] = {
        {SIGTERM, {}},
        {SIGINT, {"LARKMEAD_HEADLESS=", "CI=", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}},
    };
    for (const auto& [signal, environment] : runs) {
        // Starting without settings fixes the order of the lines expected below, since the first
        // run's file would otherwise still be there in the second.
        os::RemoveFile(kSettingsFile);
        ChildProcess program({}, environment);
        // A signal sent sooner could strike before the program is ready to handle it.
        ASSERT_TRUE(program.WaitUntilLoaded()) << program.Output();
        program.Signal(signal);
        EXPECT_EQ(program.Wait(), 0) << program.Output();
        EXPECT_THAT(program.Output(), HasSubstr("Update Count  = "));
        EXPECT_THAT(ReadFile(kSettingsFile), HasSubstr("InProgress=dword:0\nMusicVolume=dword:85\n"));
    }
}

// The windowing library would end the process at once; the settings and the player's progress come first.
TEST(AppBaseDeathTest, ALostDesktopKeepsTheSettingsAndTheProfiles) {
    const auto play = [] {
        TestApp app;
        ProfileManager();
        CreateProfile(L"Ada");
        app.SetMusicVolume(0.4);
        os::EndOnDesktopLoss("the connection to the display was lost");
    };
    // The lambda runs in a child process, so none of its memory comes back; the checks that follow
    // can only read the files it left.
    EXPECT_EXIT(play(), testing::ExitedWithCode(1),
                "The game has to end: the connection to the display was lost.*\n.*were saved");
    EXPECT_THAT(ReadFile(kSettingsFile),
                AllOf(HasSubstr("InProgress=dword:0"), HasSubstr("MusicVolume=dword:40")));
    // The profiles are stored as UTF-16, which puts a zero byte after each ASCII letter. The
    // length of 6 is needed because a string built from the bare literal would stop at the first
    // zero.
    EXPECT_THAT(ReadFile(GetProfilesFilePath()), HasSubstr(std::string("A\0d\0a\0", 6)));
}

// A box holds the main thread, so the request has to end the game from elsewhere.
TEST(AppBaseDeathTest, AQuitSignalEndsTheGameWhileABoxIsOpen) {
    const auto play = [] {
        TestApp app;
        ProfileManager();
        CreateProfile(L"Ada");
        os::CatchQuitSignals();
        os::SetMessageBoxHandler([](const os::MessageBox&) -> int {
            // The signal is sent from inside the handler, which then never returns. pause() comes
            // back after each handled signal, hence the loop around it.
            kill(getpid(), SIGTERM);
            for (;;)
                pause(); // a player who never answers
        });
        app.ShowPopupA("bad file");
        // Reached only if the box returns, and then the exit code is no longer the expected 0.
        std::abort();
    };
    EXPECT_EXIT(play(), testing::ExitedWithCode(0),
                "asked to quit while a message box was open.*\n.*were saved");
    EXPECT_THAT(ReadFile(kSettingsFile), HasSubstr("InProgress=dword:0"));
    EXPECT_THAT(ReadFile(GetProfilesFilePath()), HasSubstr(std::string("A\0d\0a\0", 6)));
}

TEST(AppBaseProgram, RefusesAnUnknownParameter) {
    ChildProcess program({"-bogus=1"});
    // A refused parameter ends with 0, unlike a wrong data folder, which ends with 1.
    EXPECT_EQ(program.Wait(), 0);
    EXPECT_THAT(program.Output(), HasSubstr("Invalid command line parameter: -bogus\n"));
    EXPECT_THAT(ReadFile(kSettingsFile), HasSubstr("InProgress=dword:0")); // it never ran
}

TEST(AppBaseProgram, ASecondCopyBringsTheFirstToTheFrontAndEnds) {
    TestApp first;
    SetActive(first, false);
    Send(first, os::WM_SIZE, os::SIZE_MINIMIZED);
    EXPECT_EQ(ChildProcess().Wait(), 0);
    // The first copy takes up the request in its own updates, so its focus can only be checked
    // after one.
    RunUpdates(first);
    EXPECT_TRUE(first.mHasFocus);
}

} // namespace
} // namespace larkmead::test
