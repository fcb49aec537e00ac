/*
 * Opens the game's menus for the board and hands out the play time kept in the current profile.
 */
#include "app/MyBoard.h"

#include "app/AppBase.h"
#include "data/Profiles.h"
#include "menus/MainMenu.h"
#include "menus/MapMenu.h"

namespace larkmead {

void MyBoard::ShowMainMenu() {
    ShowMenu(new MainMenu);
}

void MyBoard::ShowMapMenu() {
    ShowMenu(new MapMenu(false));
}

void MyBoard::ShowFirstScreen() {
    // Straight after the title screen, without a transition.
    gApp->AddDialog(new MainMenu);
}

PlayTime* MyBoard::GetPlayTimeClock() {
    ProfileState* state = GetCurrentProfileState();
    // Points into the profile's state and is null without a current profile.
    return state ? &state->playTime : nullptr;
}

} // namespace larkmead
