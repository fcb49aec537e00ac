#include "menus/MainMenu.h"

#include "app/Board.h"
#include "app/GameApp.h"
#include "data/ResourceTables.h"
#include "widgets/ButtonWidget.h"
#include "widgets/ConfirmMenu.h"

namespace larkmead {

MainMenu::MainMenu() : InterpreterMenu(L"main_menu") {
    mShowThroughTransition = true;
    SetPauseWhenInactive(false);
    gGameApp->PlayMusicTrack(GetMusicConstant(L"main_menu_music"));
}

void MainMenu::UpdateSelf() {
    InterpreterMenu::UpdateSelf();
    if (mHasFocus && mNoticeCountdown > 0 && --mNoticeCountdown == 0)
        gGameApp->ShowCursorNoticeOnce();
}

bool MainMenu::HandleCustomCommand(std::wstring& tag) {
    if (tag == L"button") {
        AddScriptButton();
        tag.clear();
    }
    return false;
}

void MainMenu::AddScriptButton() {
    auto* button = new ButtonWidget(0, 0, GetAttribute(L"type"), GetAttribute(L"text"), true);
    button->Move(GetIntAttribute(L"x"), GetIntAttribute(L"y"));
    button->SetFont(GetFontAttribute(L"font"));
    for (const auto& [attribute, state] : {std::pair{L"font-over", ButtonWidget::kStateOver},
                                           {L"font-down", ButtonWidget::kStateDown},
                                           {L"font-disabled", ButtonWidget::kStateDisabled}}) {
        if (HasAttribute(attribute))
            button->SetStateFont(GetFontAttribute(attribute), state);
    }
    button->mLabelWrapWidth = GetIntAttributeOr(L"width", button->mWidth);
    button->mHitByRectangle = false;
    mActions[button->mId] = GetAttribute(L"action");
    AddWidget(button);
}

void MainMenu::OnButtonClick(int id) {
    InterpreterMenu::OnButtonClick(id);
    if (auto action = mActions.find(id); action != mActions.end())
        DoAction(action->second);
}

void MainMenu::DoAction(const std::wstring& action) {
    if (action == L"play") {
        gGameApp->mBoard->ShowMapMenu();
        RemoveFromParent();
    } else if (action == L"quit") {
        ShowMenu(new ConfirmQuitMenu);
    }
}

} // namespace larkmead
