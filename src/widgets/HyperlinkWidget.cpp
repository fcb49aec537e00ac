/*
 * Draws a button as wrapped text whose colour follows the mouse, with a full redraw whenever the
 * mouse enters or leaves.
 */
#include "widgets/HyperlinkWidget.h"

#include "data/ResourceTables.h"
#include "render/Graphics.h"

namespace larkmead {

HyperlinkWidget::HyperlinkWidget(ButtonListener* listener)
    : ButtonWidget(listener), mJustification(GetIntConstant(L"justification")) {}

void HyperlinkWidget::FitToLabel(int centerX, int y, int maxWidth) {
    Graphics measure;
    measure.SetFont(mFont);
    int widest = 0;
    // Measuring the height also fills in `widest`, which the centring needs: a centre of 400 and a
    // width of 120 put the left edge at 340.
    const int height = measure.GetWrappedTextHeight(maxWidth, mLabel, mLineSpacing, &widest);
    Resize(centerX - widest / 2, y, widest, height);
}

void HyperlinkWidget::Draw(Graphics* g) {
    if (!mFont)
        return;
    g->SetColor(mIsOver ? mOverColor : mNormalColor);
    g->SetFont(mFont);
    g->WriteWrappedText({0, 0, mWidth, mHeight}, mLabel, mLineSpacing, mJustification);
}

void HyperlinkWidget::OnMouseEnter() {
    ButtonWidget::OnMouseEnter();
    MarkDirtyFull();
}

void HyperlinkWidget::OnMouseLeave() {
    ButtonWidget::OnMouseLeave();
    MarkDirtyFull();
}

} // namespace larkmead
