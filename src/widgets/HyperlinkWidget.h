#pragma once

#include "widgets/ButtonWidget.h"

namespace larkmead {

/// A button that is only word-wrapped text.
class HyperlinkWidget : public ButtonWidget {
public:
    explicit HyperlinkWidget(ButtonListener* listener = nullptr);

    /// Takes the size of the label wrapped to a maximum width.
    void FitToLabel(int centerX, int y, int maxWidth);

    void Draw(Graphics* g) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;

    Color mNormalColor{255, 255, 255};
    Color mOverColor{255, 255, 255};
    int mJustification;
    /// -1 is the font's own.
    int mLineSpacing = -1;
};

} // namespace larkmead
