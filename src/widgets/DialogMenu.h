#pragma once

#include "widgets/PopupMenu.h"

namespace larkmead {

/// A popup on the common dialog image, with a title. It takes no mouse input while it slides.
class DialogMenu : public PopupMenu {
public:
    explicit DialogMenu(std::wstring title);

    void Draw(Graphics* g) override;
    void OnSlideStart() override { BlockMouse(true); }
    void OnSlideEnd() override { BlockMouse(false); }

protected:
    /// The top of a body text that is to stand midway between the title and the buttons.
    int PlaceBodyText(const std::wstring& text, int buttonY) const;
    void DrawBodyText(Graphics* g, const std::wstring& text, int top, int justification) const;

    std::wstring mTitle;
    int mTitleY;
};

} // namespace larkmead
