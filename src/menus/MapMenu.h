#pragma once

#include "anim/InterpreterMenu.h"

namespace larkmead {

/// Runs the script "map", whose command "quit-button" makes the way back to the main menu.
class MapMenu : public InterpreterMenu {
public:
    /// `reveal` is set when the player has just earned a new country.
    explicit MapMenu(bool reveal);

    void OnButtonClick(int id) override;
    bool HandleCustomCommand(std::wstring& tag) override;

private:
    ButtonWidget* mQuitButton = nullptr;
};

} // namespace larkmead
