/*
 * Draws a title and body text in a shared font and colour over the popup, and works out where the
 * body goes. PlaceBodyText needs the menu's final width and the buttons' height on screen; its
 * result is then given to DrawBodyText, which wraps at the same width.
 */
#include "widgets/DialogMenu.h"

#include "data/ResourceTables.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "widgets/Motion.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

namespace {

void UseDialogFont(Graphics* g) {
    g->SetFont(GetRequiredFont(L"medium_light"));
    g->SetColor(kWhite);
}

int GetTextMargin() {
    return ToCoordinate(GetIntConstant(L"dialog_text_x"));
}

} // namespace

DialogMenu::DialogMenu(std::wstring title)
    : PopupMenu(GetRequiredImage(L"Dialog")), mTitle(std::move(title)),
      mTitleY(ToCoordinate(GetIntConstant(L"dialog_title_y"))) {}

void DialogMenu::Draw(Graphics* g) {
    PopupMenu::Draw(g);
    UseDialogFont(g);
    g->WriteText(mTitle, mWidth / 2, mTitleY, 0, kJustifyCentre);
}

int DialogMenu::PlaceBodyText(const std::wstring& text, int buttonY) const {
    Graphics g;
    UseDialogFont(&g);
    Font* font = g.GetFont();
    const int titleBottom = mTitleY + (font ? font->GetLineSpacing() - font->GetAscent() : 0);
    // With the title's bottom at 60, the converted button position at 260 and text 80 high, the
    // top is (60 + 260 - 80) / 2 = 120, which leaves 60 free on both sides.
    return (titleBottom + ToCoordinate(buttonY) -
            g.GetWrappedTextHeight(mWidth - 2 * GetTextMargin(), text)) /
           2;
}

void DialogMenu::DrawBodyText(Graphics* g, const std::wstring& text, int top, int justification) const {
    UseDialogFont(g);
    const int margin = GetTextMargin();
    g->WriteWrappedText({margin, top, mWidth - 2 * margin, mHeight}, text, Graphics::kFontLineSpacing,
                        justification);
}

} // namespace larkmead
