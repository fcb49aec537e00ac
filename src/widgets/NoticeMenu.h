#pragma once

#include "widgets/DialogMenu.h"

namespace larkmead {

/// Shows a localised title and text, with one button that closes it.
class NoticeMenu : public DialogMenu {
public:
    explicit NoticeMenu(const std::wstring& keyPrefix);

    void Draw(Graphics* g) override;
    void OnButtonClick(int id) override;

    ButtonWidget* mButton;

private:
    std::wstring mText;
    int mTextTop;
};

} // namespace larkmead
