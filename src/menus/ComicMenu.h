#pragma once

#include "anim/AnimationWidget.h"
#include "widgets/Menu.h"

#include <memory>
#include <string>

namespace larkmead {

class ComicMenu;

/// Plays a comic's script; it stops at each "next" until the player asks for the next page.
class ComicAnimation : public AnimationWidget {
public:
    ComicAnimation(const std::wstring& scriptName, ComicMenu* comicMenu);

    /// The script has ended: the comic is over.
    void RemoveFromParent() override;
    bool HandleCustomCommand(std::wstring& tag) override;

    ComicMenu* mComicMenu;

private:
    void AddFinalTrophy();
};

/// A comic played page by page, with "Skip" and "Next"; when it ends the screen that follows it is shown.
class ComicMenu : public Menu {
public:
    /// Takes the follow-up screen, which may be null.
    ComicMenu(const std::wstring& scriptName, Menu* followUp);
    ~ComicMenu() override;

    /// Closes the comic and shows the follow-up, once.
    void Finish();
    /// Runs the script on from the "next" it waits at.
    void NextPage();
    void OnButtonClick(int id) override;

    std::unique_ptr<Menu> mFollowUp;
    ComicAnimation* mAnimation;
    ButtonWidget* mSkipButton;
    ButtonWidget* mNextButton;
};

} // namespace larkmead
