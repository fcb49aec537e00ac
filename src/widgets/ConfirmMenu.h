#pragma once

#include "widgets/DialogMenu.h"

namespace larkmead {

/// Asks a question, and closes after either answer.
class ConfirmMenu : public DialogMenu {
public:
    ConfirmMenu(std::wstring title, std::wstring text, const std::wstring& confirmLabelKey,
                const std::wstring& cancelLabelKey);

    void Draw(Graphics* g) override;
    void OnButtonClick(int id) override;

    virtual void OnConfirm() = 0;
    virtual void OnCancel() {}

    ButtonWidget* mConfirmButton;
    ButtonWidget* mCancelButton;

protected:
    /// With the localised title, text and labels whose keys start with the prefix.
    explicit ConfirmMenu(const std::wstring& keyPrefix);

private:
    std::wstring mText;
    int mTextTop;
};

/// Confirms quitting the game.
class ConfirmQuitMenu : public ConfirmMenu {
public:
    ConfirmQuitMenu() : ConfirmMenu(L"quit") {}

    void OnConfirm() override;
};

/// Confirms leaving every open screen for the main menu.
class ConfirmMainMenu : public ConfirmMenu {
public:
    explicit ConfirmMainMenu(const std::wstring& keyPrefix) : ConfirmMenu(keyPrefix) {}

    void OnConfirm() override;
};

} // namespace larkmead
