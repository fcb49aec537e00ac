#pragma once

#include "anim/InterpreterMenu.h"

#include <map>
#include <string>

namespace larkmead {

/// Runs the script "main_menu", which makes the menu's controls with the command "button".
class MainMenu : public InterpreterMenu {
public:
    MainMenu();

    /// "play" or "quit".
    void DoAction(const std::wstring& action);

    void UpdateSelf() override;
    void OnButtonClick(int id) override;
    bool HandleCustomCommand(std::wstring& tag) override;

private:
    void AddScriptButton();

    /// By widget id.
    std::map<int, std::wstring> mActions;
    /// Updates with the keyboard focus until the cursor notice may show.
    int mNoticeCountdown = 2;
};

} // namespace larkmead
