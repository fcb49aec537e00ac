#pragma once

#include "anim/InterpreterMenu.h"

namespace larkmead {

/// Plays the script "credits", which places its own way back with the command "back-button".
class CreditsMenu : public InterpreterMenu {
public:
    CreditsMenu();

    void OnButtonClick(int id) override;
    bool HandleCustomCommand(std::wstring& tag) override;

    /// Null until the script has made it.
    ButtonWidget* mBackButton = nullptr;
};

} // namespace larkmead
