#pragma once

#include "anim/Animation.h"
#include "widgets/Menu.h"

#include <string>

namespace larkmead {

/// Where the play field begins, below the top display. Set by every new `CookMenu`.
extern int PlayAreaTop;

/// The frame around every cooking step: the top display with the chef's face, the clock, the title and the
/// options button, and over everything the bottom display.
class CookMenu : public Menu {
public:
    explicit CookMenu(Image* topHudImage);

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void DrawOverlayLayer(Graphics* g, int priority) override;
    /// The options button opens the in-game options.
    void OnButtonClick(int id) override;

    /// For what lies under the frame.
    virtual void DrawUnderHud(Graphics* /*g*/) {}
    virtual void DrawBottomHud(Graphics* g);

    /// Draws a box from the images "textbox_" + name + "_left", "_middle" and "_right", as wide as its text
    /// but no wider than `maxWidth` (negative: no limit). With align 0 or 1, x is its centre or right edge.
    static void DrawThreePieceTextBox(Graphics* g, const std::wstring& name, int x, int y, int maxWidth,
                                      int align, const std::wstring& text, int justification,
                                      const std::wstring& leftSuffix = L"",
                                      const std::wstring& rightSuffix = L"");

    // Any of the images may be null.
    Image* mTopHudImage;
    Image* mBottomHudImage = nullptr;
    Image* mFaceImage = nullptr;
    std::wstring mTitleText;
    /// In updates. A negative time hides the clock.
    int mTimeLeft = 0;
    ButtonWidget* mOptionsButton;

private:
    void DrawClock(Graphics* g) const;
};

/// Made with a step's `ScriptRecord` and the image of the top display.
using CookMenuAnimation = Animation<CookMenu>;

} // namespace larkmead
