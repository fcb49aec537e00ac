/*
 * Each update moves the shown number by at most one step toward the watched integer and formats
 * the text again only when the two differ, so drawing just writes the finished text.
 */
#include "widgets/NumericalTextWidget.h"

#include "platform/text/Format.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

NumericalTextWidget::NumericalTextWidget(int x, int y, int justification, std::wstring fontName,
                                         std::wstring textTemplate, const int* watchedValue, int step)
    : DynamicWidget(x, y, nullptr), mTemplate(std::move(textTemplate)), mFontName(std::move(fontName)),
      mJustification(justification), mWatchedValue(watchedValue), mStep(step) {
    Show(watchedValue ? *watchedValue : 0);
    if (Font* font = GetRequiredFont(mFontName)) {
        mHeight = font->GetHeight();
        // The caller's y is the top of the text, but Draw writes at 0, the baseline, so the widget
        // moves down by the ascent.
        SetY(GetY() + font->GetAscent());
    }
}

void NumericalTextWidget::UpdateSelf() {
    DynamicWidget::UpdateSelf();
    if (!mWatchedValue || *mWatchedValue == mShownValue)
        return;
    // Widened so that shown value plus or minus step cannot overflow an int. Showing 10 with a
    // step of 5, a watched 100 gives 15 and a watched 12 gives 12.
    const long long watched = *mWatchedValue, step = mStep;
    Show(int(step > 0 ? std::clamp(watched, mShownValue - step, mShownValue + step) : watched));
}

void NumericalTextWidget::Show(int value) {
    mShownValue = value;
    mText = text::Format(mTemplate, value);
    MarkDirty();
}

void NumericalTextWidget::Draw(Graphics* g) {
    const int alpha = GetAlpha();
    if (alpha == 0)
        return;
    g->SetFont(GetRequiredFont(mFontName));
    g->SetColor(Color(kWhite, alpha));
    g->WriteText(mText, 0, 0, 0, mJustification);
}

} // namespace larkmead
