#pragma once

#include "widgets/Menu.h"

namespace larkmead {

/// The base of the screen that shows the loading progress and then a play button.
class TitleScreen : public Menu {
public:
    explicit TitleScreen(Image* background) : Menu(background) {}

    /// Loading has finished.
    void ShowPlayButton();
    /// Enters the game and closes the screen.
    void StartGame();

    /// Null while the game is loading.
    Widget* mPlayButton = nullptr;

protected:
    /// Adds the button and stores it in `mPlayButton`.
    virtual void CreatePlayButton() = 0;
};

} // namespace larkmead
