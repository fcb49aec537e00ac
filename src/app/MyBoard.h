/*
 * Fills in the board's screens and play time clock for this game.
 */
#pragma once

#include "app/Board.h"

namespace larkmead {

class MyBoard : public Board {
public:
    void ShowMainMenu() override;
    void ShowMapMenu() override;
    void ShowFirstScreen() override;
    PlayTime* GetPlayTimeClock() override;
};

} // namespace larkmead
