#pragma once

#include "menus/ChefMenu.h"
#include "widgets/ButtonWidget.h"
#include "widgets/ConfirmMenu.h"
#include "widgets/Listeners.h"

#include <array>
#include <string>

namespace larkmead {

struct Profile;
class PlayerSelectMenu;

/// A profile slot's button. A free slot shows a prompt, and takes typing in place while it is being named.
class ProfileNameWidget : public ButtonWidget {
public:
    ProfileNameWidget(int centreX, int y, const Profile& profile, PlayerSelectMenu* owner);

    /// Looks pressed while its slot is the active one.
    void ShowActive();
    void OnKeyChar(wchar_t character) override;
    /// Gives the button its normal look back; the widget stays where it is.
    void RemoveFromParent() override;

    bool mEmpty;
    PlayerSelectMenu* mOwner;
};

/// The eight player slots beside the chef: choose, name, delete, then play or go back.
class PlayerSelectMenu : public ChefMenu, public EditListener {
public:
    PlayerSelectMenu();

    /// Makes the profiles match the active slot, and shows the buttons that need a player.
    void ApplySelection();
    /// Ends the naming of the active slot.
    void FinishEditing();
    /// Clears the active slot (the delete was confirmed).
    void DeleteActive();

    void Draw(Graphics* g) override;
    void OnButtonClick(int id) override;

    std::array<ProfileNameWidget*, 8> mSlotWidgets{};
    std::array<ButtonWidget*, 8> mOkButtons{};
    /// The slot selected or being named; -1 for none.
    int mActiveSlot;
    ButtonWidget* mCancelButton;
    ButtonWidget* mDeleteButton;
    ButtonWidget* mPlayButton;
};

/// Asks whether a player is to be deleted.
class ConfirmDeleteMenu : public ConfirmMenu {
public:
    ConfirmDeleteMenu(const std::wstring& profileName, PlayerSelectMenu* owner);

    void OnConfirm() override;

    PlayerSelectMenu* mOwner;
};

} // namespace larkmead
