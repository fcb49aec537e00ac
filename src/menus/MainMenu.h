#pragma once

#include "anim/InterpreterMenu.h"
#include "widgets/WeakRef.h"

#include <map>
#include <string>

namespace larkmead {

class AnimationWidget;

/// Runs the script "main_menu", whose commands make the menu's controls: "button" (an image button with an
/// action and perhaps a tooltip script), "player-select-link" (a text link) and "add-trophies" (the
/// player's trophy shelf in miniature).
class MainMenu : public InterpreterMenu {
public:
    struct Control {
        int id = 0;
        /// "play", "player-select-link", "awards", "options" or "quit".
        std::wstring action;
        /// The script of the tooltip shown while the mouse is over the control; empty for none.
        std::wstring tooltip;
    };

    MainMenu();

    /// Anything but the five actions does nothing.
    void DoAction(const std::wstring& action);

    void UpdateSelf() override;
    void OnButtonClick(int id) override;
    void OnButtonMouseEnter(int id) override;
    void OnButtonMouseLeave(int id) override;
    void OnAnimationFinished(int widgetId) override;
    bool HandleCustomCommand(std::wstring& tag) override;

    const std::map<int, Control>& GetControls() const { return mControls; }
    /// The tooltip being shown, or null.
    AnimationWidget* GetTooltip() const { return mTooltip; }

private:
    void AddScriptButton();
    void AddPlayerSelectLink();
    void AddTrophies();

    /// By widget id.
    std::map<int, Control> mControls;
    WeakRef<AnimationWidget> mTooltip;
    /// Updates with the keyboard focus until the cursor notice may show.
    int mNoticeCountdown = 2;
};

} // namespace larkmead
