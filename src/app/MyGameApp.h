#pragma once

#include "app/GameApp.h"

namespace larkmead {

/// Larkmead 2 itself: its name and size, its loading work, its screens and buttons, and its typed codes.
class MyGameApp : public GameApp {
public:
    MyGameApp();
    ~MyGameApp() override;

    void LoadInBackground() override;
    void EnterGame() override;
    ButtonWidget* MakeImageButton(int x, int y, const std::wstring& labelKey) override;
    ButtonWidget* MakeTextButton(int x, int y, const std::wstring& labelKey) override;
    Menu* WrapMenu(Menu* menu) override;
    void OnTypedCode(const std::wstring& text) override;
    TitleScreen* MakeTitleScreen() override;

protected:
    int CountGameLoadTasks() override;
};

} // namespace larkmead
