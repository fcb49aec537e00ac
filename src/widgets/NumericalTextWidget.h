#pragma once

#include "widgets/DynamicWidget.h"

#include <string>

namespace larkmead {

/// Shows a number inside a text and counts it toward a value it watches.
class NumericalTextWidget : public DynamicWidget {
public:
    /// y is the top of the text; with justification -1, 0 or 1, x is its start, its centre or its end. The
    /// watched value must live as long as the widget is updated; null shows 0. A step that is not positive
    /// jumps to each new value.
    NumericalTextWidget(int x, int y, int justification, std::wstring fontName, std::wstring textTemplate,
                        const int* watchedValue, int step);

    void UpdateSelf() override;
    void Draw(Graphics* g) override;

    const std::wstring& GetText() const { return mText; }

private:
    void Show(int value);

    std::wstring mTemplate;
    std::wstring mFontName;
    int mJustification;
    const int* mWatchedValue;
    int mShownValue = 0;
    int mStep;
    std::wstring mText;
};

} // namespace larkmead
