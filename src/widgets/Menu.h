#pragma once

#include "widgets/AnimationListener.h"
#include "widgets/Dialog.h"

#include <memory>
#include <string>

namespace larkmead {

class ButtonWidget;
class Icon;
class Image;

/// The base of every screen. Only the focus menu is live: the others are paused and take no mouse input.
class Menu : public Dialog, public AnimationListener {
public:
    /// Takes the size of its background, or of the screen without one. What lies below a translucent menu
    /// is drawn too.
    explicit Menu(Image* background = nullptr, bool translucent = false, bool centered = false);
    ~Menu() override;

    void Draw(Graphics* g) override;
    bool IsPaused() const override;
    void OnGotFocus() override;
    void OnKeyChar(wchar_t character) override;
    void OnMouseButtonDown(int x, int y, int button, int clickCount) override;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    /// Closes the screen; it is deleted after the update.
    void RemoveFromParent() override;
    virtual bool IsTranslucent() const { return mTranslucent; }

    /// The application says whether this is the focus menu of a running game.
    void SetActive(bool active);
    bool IsActive() const { return mActive; }
    void SetPauseWhenInactive(bool pause);
    /// Keeps the mouse away from the menu and its children while it is paused.
    void RefreshMouseMask();

    // Each makes a control centred on x, adds it and returns it. The menu is its listener.
    ButtonWidget* AddImageButton(const std::wstring& label, int x, int y, Image* up, Image* down, Image* over,
                                 Image* disabled);
    ButtonWidget* AddNamedButton(int x, int y, const std::wstring& imageBaseName, const std::wstring& label,
                                 bool localize);
    ButtonWidget* AddButton(int x, int y, const std::wstring& labelKey);
    ButtonWidget* AddTextButton(int x, int y, const std::wstring& labelKey);
    Icon* AddIcon(int x, int y, Image* image);

    /// Keeps a picture of the screen: as it was last drawn, or freshly drawn.
    void TakeSnapshot(bool redraw);
    Image* GetSnapshot() const { return mSnapshot.get(); }

    /// `ShowMenu` lets the screen appear through the application's transition.
    bool mShowThroughTransition = false;

protected:
    void BlockMouse(bool block);
    /// The last eight at most.
    const std::wstring& GetTypedCharacters() const { return mTypedCharacters; }

private:
    /// The application's factories may give null; a plain button stands in then.
    ButtonWidget* AddOrMakeButton(ButtonWidget* button, int x, int y, const std::wstring& labelKey);

    bool mActive = false;
    bool mTranslucent;
    bool mPauseWhenInactive = true;
    std::wstring mTypedCharacters;
    std::unique_ptr<Image> mSnapshot;
};

/// The application's logical screen.
Rect GetScreenRect();

/// Hands a new screen to the application, which shows and owns it.
void ShowMenu(Menu* menu);

} // namespace larkmead
