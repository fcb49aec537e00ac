/*
 * Creates the play button only while none is stored, and enters the game before closing the
 * screen.
 */
#include "widgets/TitleScreen.h"

#include "app/GameApp.h"

namespace larkmead {

void TitleScreen::ShowPlayButton() {
    if (!mPlayButton)
        CreatePlayButton();
    MarkDirty();
}

void TitleScreen::StartGame() {
    gGameApp->EnterGame();
    RemoveFromParent();
}

} // namespace larkmead
