#include "menus/MapMenu.h"

#include "app/Board.h"
#include "app/GameApp.h"
#include "data/ResourceTables.h"
#include "widgets/ButtonWidget.h"

namespace larkmead {

// The map has no country buttons yet, so there is nothing to reveal.
MapMenu::MapMenu(bool /*reveal*/) : InterpreterMenu(L"map") {
    mShowThroughTransition = true;
    SetPauseWhenInactive(false);
    gGameApp->PlayMusicTrack(GetMusicConstant(L"map_music"));
}

bool MapMenu::HandleCustomCommand(std::wstring& tag) {
    if (tag == L"quit-button") {
        mQuitButton = AddNamedButton(0, 0, GetAttribute(L"type"), L"", false);
        mQuitButton->Move(GetIntAttribute(L"x"), GetIntAttribute(L"y"));
        tag.clear();
    }
    return false;
}

void MapMenu::OnButtonClick(int id) {
    InterpreterMenu::OnButtonClick(id);
    if (mQuitButton && id == mQuitButton->mId) {
        gGameApp->mBoard->ShowMainMenu();
        RemoveFromParent();
    }
}

} // namespace larkmead
