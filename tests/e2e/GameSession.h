#pragma once

#include "app/MyGameApp.h"
#include "data/Localization.h"
#include "menus/EnterNameMenu.h"
#include "support/Sandbox.h"
#include "support/TestApp.h"
#include "widgets/ButtonWidget.h"
#include "widgets/TitleScreen.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace larkmead::test {

/// Plays the whole game, headless and on the manual clock.
class GameSession : public testing::Test {
protected:
    /// Starts the game on that data folder, as `main` does, up to the logo screen. Nothing is loading yet.
    void Start(const std::filesystem::path& dataFolder = GameDir()) {
        mGame.emplace();
        mGame->mWorkingFolder = dataFolder;
        mGame->mAutoStartLoadingThread = false;
        mGame->Initialize();
        mGame->mWindow->Show();
        mGame->mRunning = true;
        RunUpdates(*mGame);
    }

    /// Ends the game as closing its window does.
    void Quit() {
        mGame->RequestShutdown();
        mGame.reset();
    }

    /// A copy of the demo content for a test to damage.
    static std::filesystem::path CopyContent() {
        const std::filesystem::path copy = SandboxDir() / "content";
        std::filesystem::create_directory(copy);
        for (const auto& entry : std::filesystem::directory_iterator(GameDir())) {
            if (entry.path().filename() != "larkmead2")
                std::filesystem::copy(entry, copy / entry.path().filename(),
                                      std::filesystem::copy_options::recursive);
        }
        return copy;
    }

    /// The open screen of that class that was shown last, or null.
    template <typename Screen>
    Screen* Find() {
        Screen* found = nullptr;
        for (Menu* menu : mGame->mOpenMenus) {
            if (auto* screen = dynamic_cast<Screen*>(menu))
                found = screen;
        }
        return found;
    }

    /// Whether the focus is on the open screen of that class; false when no such screen is open.
    template <typename Screen>
    testing::AssertionResult HasFocus() {
        const Screen* screen = Find<Screen>();
        if (!screen)
            return testing::AssertionFailure() << "no " << typeid(Screen).name() << " is open";
        if (mGame->mFocusMenu != screen)
            return testing::AssertionFailure()
                   << "the focus is on "
                   << (mGame->mFocusMenu ? typeid(*mGame->mFocusMenu).name() : "nothing");
        return testing::AssertionSuccess();
    }

    /// Clicks the middle of the widget and lets one update pass.
    void ClickOn(const Widget* widget) {
        ASSERT_NE(widget, nullptr);
        const Point corner = widget->GetAbsolutePosition();
        Click(*mGame, corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2);
        RunUpdates(*mGame);
    }

    /// Clicks the button of the focus menu that has that label; the empty key finds one without a label.
    void ClickButton(const std::wstring& labelKey) {
        for (const Widget* child : mGame->mFocusMenu->GetChildren()) {
            auto* button = dynamic_cast<const ButtonWidget*>(child);
            if (button && button->mLabel == GetLocalizedString(labelKey))
                return ClickOn(button);
        }
        FAIL() << "no button " << testing::PrintToString(labelKey);
    }

    void SkipToTitle() {
        for (int screens = 0; screens < 3 && !mGame->mTitleScreen; ++screens)
            ClickOn(mGame->mFocusMenu);
        ASSERT_NE(mGame->mTitleScreen, nullptr);
    }

    /// From the logo screen to the first update of the main menu. On a first start the player is asked for a
    /// name, and types this one.
    void EnterGame(const std::wstring& playerName = L"Ann") {
        FinishLoading(*mGame);
        ASSERT_NO_FATAL_FAILURE(SkipToTitle());
        ClickOn(mGame->mTitleScreen->mPlayButton);
        if (Find<EnterNameMenu>()) {
            TypeText(*mGame, playerName);
            PressKey(*mGame, os::VK_RETURN);
            RunUpdates(*mGame);
        }
    }

    /// The lines logged so far that say an image, sound, font, text or script the game asked for is missing.
    std::vector<std::string> MissingAssetLines() const {
        static const char* const kMarks[] = {
            "is missing",
            "there is no image",
            "there is no font",
            "there is no sound",
            "there is no text",
            "there is no animation script",
            "Cannot load the on-demand image",
        };
        std::vector<std::string> missing;
        std::istringstream lines(mLog.Warnings());
        for (std::string line; std::getline(lines, line);) {
            for (const char* mark : kMarks) {
                if (line.find(mark) != std::string::npos) {
                    missing.push_back(line);
                    break;
                }
            }
        }
        return missing;
    }

    LogCapture mLog;
    AppEnvironment mEnvironment;
    std::optional<MyGameApp> mGame;
};

} // namespace larkmead::test
