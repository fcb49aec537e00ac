#include "widgets/ConfirmMenu.h"

#include "app/Board.h"
#include "app/GameApp.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "render/Graphics.h"

namespace larkmead {

namespace {

/// From the middle of the menu to the middle of each button.
constexpr int kButtonOffset = 100;

} // namespace

ConfirmMenu::ConfirmMenu(std::wstring title, std::wstring text, const std::wstring& confirmLabelKey,
                         const std::wstring& cancelLabelKey)
    : DialogMenu(std::move(title)), mText(std::move(text)) {
    mConfirmButton =
        AddButton(mWidth / 2 + kButtonOffset, GetIntConstant(L"confirm_button_y"), confirmLabelKey);
    mCancelButton = AddButton(mWidth / 2 - kButtonOffset, mConfirmButton->mY, cancelLabelKey);
    mTextTop = PlaceBodyText(mText, mConfirmButton->mY);
}

ConfirmMenu::ConfirmMenu(const std::wstring& keyPrefix)
    : ConfirmMenu(GetLocalizedTitle(keyPrefix), GetLocalizedText(keyPrefix), keyPrefix + L"_confirm",
                  keyPrefix + L"_cancel") {}

void ConfirmMenu::Draw(Graphics* g) {
    DialogMenu::Draw(g);
    DrawBodyText(g, mText, mTextTop, kJustifyCentre);
}

void ConfirmMenu::OnButtonClick(int id) {
    DialogMenu::OnButtonClick(id);
    if (id == mConfirmButton->mId)
        OnConfirm();
    else if (id == mCancelButton->mId)
        OnCancel();
    else
        return;
    RemoveFromParent();
}

void ConfirmQuitMenu::OnConfirm() {
    gApp->RequestShutdown();
}

void ConfirmMainMenu::OnConfirm() {
    gGameApp->StopAllLoopingSounds();
    // The old screens close only after the new one is up, so that its transition starts from them.
    gGameApp->RememberOpenMenus();
    if (gGameApp->mBoard)
        gGameApp->mBoard->ShowMainMenu();
    gGameApp->CloseRememberedMenus();
}

} // namespace larkmead
