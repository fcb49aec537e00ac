#pragma once

#include "widgets/Listeners.h"
#include "widgets/Menu.h"

#include <string>

namespace larkmead {

class EditWidget;
class TitleScreen;

/// Whether a character may be added to a player's name: names are 1 to 10 characters long, never start with
/// a blank, and hold no control characters and none that the profile file treats specially.
bool IsNameCharAllowed(const std::wstring& text, wchar_t ch);

/// Whether a whole text is a player's name by the rule above, as a paste may make it in one go.
bool IsNameAllowed(const std::wstring& text);

/// Asks the first player for a name, makes the profile and enters the game.
class EnterNameMenu : public Menu, public EditListener {
public:
    explicit EnterNameMenu(TitleScreen* owner);

    void Draw(Graphics* g) override;
    void AddedToManager(WidgetManager* manager) override;
    /// Hands the keyboard on to the name, also when a notice over the box has closed.
    void OnGotFocus() override;
    void OnButtonClick(int id) override;

    bool AllowKey(int id, int key) override;
    bool AllowChar(int id, wchar_t character) override;
    bool AllowText(int id, const std::wstring& text) override;

    TitleScreen* mOwner;
    EditWidget* mEdit;
    ButtonWidget* mOkButton;
};

} // namespace larkmead
