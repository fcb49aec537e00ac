/*
 * Runs the "credits" script with the product version as a script variable, turns the script's
 * "back-button" command into a real button, and goes to the main menu when that button is clicked.
 */
#include "menus/CreditsMenu.h"

#include "app/Board.h"
#include "app/GameApp.h"
#include "platform/text/Utf8.h"
#include "widgets/ButtonWidget.h"

namespace larkmead {

CreditsMenu::CreditsMenu() : InterpreterMenu(L"credits") {
    SetVariable(L"version", gApp ? text::ToWide(gApp->mProductVersion) : L"");
}

bool CreditsMenu::HandleCustomCommand(std::wstring& tag) {
    if (tag == L"back-button") {
        // A second one takes over; the first stays on the screen without effect.
        mBackButton = AddButton(GetIntAttribute(L"x"), GetIntAttribute(L"y"), GetAttribute(L"text"));
        tag.clear();
    }
    return false;
}

void CreditsMenu::OnButtonClick(int id) {
    InterpreterMenu::OnButtonClick(id);
    if (!mBackButton || id != mBackButton->mId)
        return;
    // Without a board the screen still closes, but no main menu is opened.
    if (gGameApp && gGameApp->mBoard)
        gGameApp->mBoard->ShowMainMenu();
    RemoveFromParent();
}

} // namespace larkmead
