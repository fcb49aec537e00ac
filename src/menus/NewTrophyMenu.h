#pragma once

#include "menus/ChefMenu.h"

namespace larkmead {

class Trophy;

/// The chef announces a trophy the player has just earned, which spins up into view above the message.
class NewTrophyMenu : public ChefMessageMenu {
public:
    NewTrophyMenu(const std::wstring& trophyName, int level, RecipeRun* run, bool slideIn, bool slideOut);

    Trophy* GetTrophy() const { return mTrophy; }

private:
    Trophy* mTrophy;
};

/// Lets the recipe run's end sequence open the trophy notices, the map and the recipe and exam lists.
void RegisterRoadScreens();

} // namespace larkmead
