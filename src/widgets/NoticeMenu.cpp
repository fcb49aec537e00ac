/*
 * Builds a message dialog from one key prefix and closes it when its own button reports a click.
 */
#include "widgets/NoticeMenu.h"

#include "data/Localization.h"
#include "data/ResourceTables.h"

namespace larkmead {

// Members initialise in declaration order: the text top comes last, since it needs both the text
// and the button's y.
NoticeMenu::NoticeMenu(const std::wstring& keyPrefix)
    : DialogMenu(GetLocalizedTitle(keyPrefix)),
      mButton(AddButton(mWidth / 2, GetIntConstant(L"notice_button_y"), L"notice_button")),
      mText(GetLocalizedText(keyPrefix)), mTextTop(PlaceBodyText(mText, mButton->mY)) {}

void NoticeMenu::Draw(Graphics* g) {
    DialogMenu::Draw(g);
    DrawBodyText(g, mText, mTextTop, GetIntConstant(L"justification"));
}

void NoticeMenu::OnButtonClick(int id) {
    DialogMenu::OnButtonClick(id);
    if (id == mButton->mId)
        RemoveFromParent();
}

} // namespace larkmead
