/*
 * Lays out and draws a dialog box, runs its buttons beside it in the widget manager, and turns a
 * click into a result. The constructor makes the buttons; they enter and leave the manager with
 * the dialog and get their places from Resize. Missing fonts are made when the dialog is first
 * measured or drawn. A click stores mResult, which ends the loop in WaitForResult, and the
 * destructor hands the same value to a waiting caller if the dialog dies first.
 */
#include "widgets/Dialog.h"

#include "app/AppBase.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ControlSupport.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <iterator>

namespace larkmead {

namespace {

// The rows follow the order of ColorIndex, so a new index needs its row at the same place.
constexpr int kColors[][3] = {{255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255},
                              {255, 255, 255}, {80, 80, 80},  {255, 255, 255}};
constexpr Color kDefaultBoxFill(80, 80, 80);
constexpr Color kShadow(0, 0, 0, 128);

constexpr int kHeaderPointSize = 14;
constexpr int kLinesPointSize = 12;
constexpr int kPlainButtonHeight = 24;
/// Around the plain box, and the width of its shadow.
constexpr int kBoxMargin = 12;
/// On either side of the lines.
constexpr int kLinesMargin = 2;
/// Above the footer, and above and below the buttons.
constexpr int kSectionGap = 8;
/// How far a dragged dialog may leave the screen, and how near its edge it may be held.
constexpr int kDragMargin = 8;

/// Where the limits cross, the lower one holds.
int Limit(int value, int low, int high) {
    // A dialog 300 wide on a screen 200 wide gets the limits -8 and -92 from the drag code, and so
    // stays at -8.
    return std::max(low, std::min(value, high));
}

Rect Shrink(const Rect& rect, const Insets& by) {
    return {rect.x + by.left, rect.y + by.top, rect.width - by.left - by.right,
            rect.height - by.top - by.bottom};
}

bool IsDialogButtonId(int id) {
    return id == Dialog::kFirstButtonId || id == Dialog::kSecondButtonId;
}

} // namespace

DialogButton::DialogButton(Image* componentImage, int id, ButtonListener* listener)
    : ButtonWidget(listener), mComponentImage(componentImage) {
    mId = id;
    mDeleteOnRemoval = false;
}

Dialog::Dialog(Image* componentImage, Image* buttonImage, bool modal, const std::wstring& header,
               const std::wstring& lines, const std::wstring& footer, int buttonMode)
    : mDialogListener(gApp), mComponentImage(componentImage), mHeader(header), mFooter(footer), mLines(lines),
      mButtonMode(buttonMode), mButtonHeight(buttonImage ? buttonImage->GetHeight() : kPlainButtonHeight),
      mModal(modal) {
    mHasTransparencies = true;
    mHasAlpha = true;
    mPriority = 1;

    const auto makeButton = [&](int id, const std::wstring& label) {
        auto button = std::make_unique<DialogButton>(buttonImage, id, this);
        button->mLabel = label;
        return button;
    };
    // No mode makes a second button without a first, so Resize can stop as soon as the first is
    // missing. Any other mode leaves both null.
    if (buttonMode == kButtonsYesNo || buttonMode == kButtonsOkCancel) {
        mFirstButton = makeButton(kFirstButtonId, buttonMode == kButtonsYesNo ? L"YES" : L"OK");
        mSecondButton = makeButton(kSecondButtonId, buttonMode == kButtonsYesNo ? L"NO" : L"CANCEL");
    } else if (buttonMode == kButtonsFooter) {
        mFirstButton = makeButton(kFirstButtonId, footer);
    }

    SetColorsRGB(kColors, std::size(kColors));
    // This has to come after the buttons are made, because SetColor passes label colours on to the
    // buttons that exist at that moment.
    if (!buttonImage) {
        Dialog::SetColor(kColorButtonLabel, kBlack);
        Dialog::SetColor(kColorButtonLabelOver, kBlack);
    }
}

Dialog::~Dialog() {
    // Only set once WaitForResult has run. A dialog that dies without a click hands over
    // kNoResult.
    if (mAwaitedResult)
        *mAwaitedResult = mResult;
}

std::vector<DialogButton*> Dialog::GetButtons() const {
    std::vector<DialogButton*> buttons{mFirstButton.get(), mSecondButton.get()};
    // Callers can then loop over zero, one or two buttons without testing for null.
    std::erase(buttons, nullptr);
    return buttons;
}

void Dialog::SetButtonFont(Font* font) {
    for (DialogButton* button : GetButtons())
        button->SetFont(font);
}

void Dialog::SetHeaderFont(Font* font) {
    mHeaderFont = CopyFont(font);
}

void Dialog::SetLinesFont(Font* font) {
    mLinesFont = CopyFont(font);
}

void Dialog::EnsureFonts() {
    if (!mHeaderFont)
        mHeaderFont = MakeDefaultControlFont(kHeaderPointSize);
    if (!mLinesFont)
        mLinesFont = MakeDefaultControlFont(kLinesPointSize);
}

void Dialog::SetColor(int index, const Color& color) {
    Widget::SetColor(index, color);
    // The buttons number their colours differently, so the two label indexes are translated. The
    // other indexes concern only the dialog itself.
    for (DialogButton* button : GetButtons()) {
        if (index == kColorButtonLabel)
            button->SetColor(ButtonWidget::kColorLabel, color);
        else if (index == kColorButtonLabelOver)
            button->SetColor(ButtonWidget::kColorLabelOver, color);
    }
}

void Dialog::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    for (DialogButton* button : GetButtons()) {
        button->mZOrder = mZOrder;
        manager->AddWidget(button);
    }
}

void Dialog::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    for (DialogButton* button : GetButtons())
        manager->RemoveWidget(button);
}

void Dialog::OnZOrderChanged() {
    if (!mWidgetManager)
        return;
    // The buttons are separate widgets in the manager and do not follow the dialog's order by
    // themselves.
    for (DialogButton* button : GetButtons()) {
        button->mZOrder = mZOrder;
        mWidgetManager->PutInFront(button, this);
    }
}

Rect Dialog::GetContentRect(int width, int height) const {
    // With background insets of 0 and the default content insets of 24, a 300 by 200 dialog has
    // its content at (24, 24), sized 252 by 152.
    return Shrink(Shrink({0, 0, width, height}, mBackgroundInsets), mContentInsets);
}

// Needs mLinesFont, so callers must run EnsureFonts first.
int Dialog::GetLinesSpacing() const {
    return mLinesFont->GetLineSpacing() + mExtraLineSpacing;
}

void Dialog::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    if (!mFirstButton)
        return;

    const Rect content = GetContentRect(mWidth, mHeight);
    // The dialog's own position is added because the buttons are placed in the manager's
    // coordinates, not in the dialog's.
    const int left = mX + content.x;
    const int top = mY + content.y + content.height - mButtonHeight;
    if (!mSecondButton) {
        mFirstButton->Resize(left, top, content.width, mButtonHeight);
        return;
    }
    // Content 252 wide with no side margin and a spacing of 8 gives two buttons of 122, the second
    // starting 130 to the right of the first. A remainder from the division stays unused at the
    // right.
    const int buttonWidth = (content.width - 2 * mButtonSideMargin - mButtonSpacing) / 2;
    mFirstButton->Resize(left + mButtonSideMargin, top, buttonWidth, mButtonHeight);
    mSecondButton->Resize(mFirstButton->mX + buttonWidth + mButtonSpacing, top, buttonWidth, mButtonHeight);
}

int Dialog::GetPreferredHeight(int width) {
    EnsureFonts();
    int height =
        mContentInsets.top + mContentInsets.bottom + mBackgroundInsets.top + mBackgroundInsets.bottom;
    bool isFirst = true;
    const auto addSection = [&](int gapAbove, int sectionHeight) {
        // The first section present gets no gap above it. With no text, background insets of 0 and
        // one button 24 high, the total is 48 for the content insets plus 24 + 8, which is 80.
        height += (isFirst ? 0 : gapAbove) + sectionHeight;
        isFirst = false;
    };

    if (!mHeader.empty())
        addSection(0, mHeaderFont->GetHeight() - mHeaderFont->GetAscentPadding());
    if (!mLines.empty()) {
        Graphics measure;
        measure.SetFont(mLinesFont.get());
        // This must stay the same width as linesBox in Draw, or the text would wrap differently
        // from how it was measured. The height of 0 does not matter, as only the width is used.
        const int linesWidth = GetContentRect(width, 0).width - 2 * kLinesMargin;
        addSection(mHeaderSpacing, GetWrappedTextHeight(&measure, linesWidth, mLines, GetLinesSpacing()));
    }
    if (HasFooterText())
        addSection(kSectionGap, mHeaderFont->GetLineSpacing());
    if (mFirstButton)
        addSection(kSectionGap, mButtonHeight + kSectionGap);
    return height;
}

void Dialog::DrawBox(Graphics* g) {
    if (mComponentImage) {
        g->DrawNineSlice(Shrink({0, 0, mWidth, mHeight}, mBackgroundInsets), mComponentImage);
        return;
    }
    const Rect box = Shrink({0, 0, mWidth, mHeight}, {kBoxMargin, kBoxMargin, kBoxMargin, kBoxMargin});
    g->SetColor(GetColorOr(kColorBoxOutline, kWhite));
    g->DrawRect(box.x, box.y, box.width - 1, box.height - 1);
    g->SetColor(GetColorOr(kColorBoxFill, kDefaultBoxFill));
    // Starts one pixel inside the box so that the fill does not cover the outline just drawn.
    g->FillArea(Shrink(box, {1, 1, 1, 1}));
    g->SetColor(kShadow);
    // The two strips meet without overlapping, since the translucent shadow would be darker where
    // they did. For a 200 by 100 dialog this one covers x 188 to 200 and y 24 to 88, and the next
    // covers x 24 to 200 and y 88 to 100.
    g->FillRect(mWidth - kBoxMargin, 2 * kBoxMargin, kBoxMargin, box.height - kBoxMargin);
    g->FillRect(2 * kBoxMargin, mHeight - kBoxMargin, box.width, kBoxMargin);
}

void Dialog::Draw(Graphics* g) {
    EnsureFonts();
    DrawBox(g);

    const Rect content = GetContentRect(mWidth, mHeight);
    int y = content.y;
    if (!mHeader.empty()) {
        y += mHeaderFont->GetAscent() - mHeaderFont->GetAscentPadding();
        g->SetFont(mHeaderFont.get());
        g->SetColor(GetColor(kColorHeader));
        DrawCenteredText(g, y, mHeader);
        // The ascent cancels out over the two steps, so the header takes GetHeight() -
        // GetAscentPadding() plus the spacing, just as GetPreferredHeight counts it.
        y += mHeaderFont->GetHeight() - mHeaderFont->GetAscent() + mHeaderSpacing;
    }

    g->SetFont(mLinesFont.get());
    g->SetColor(GetColor(kColorLines));
    const Rect linesBox(content.x + kLinesMargin, y, content.width - 2 * kLinesMargin, 0);
    y += WriteWrappedText(g, linesBox, mLines, GetLinesSpacing(), mLinesJustification);

    if (HasFooterText()) {
        g->SetFont(mHeaderFont.get());
        g->SetColor(GetColor(kColorFooter));
        DrawCenteredText(g, y + kSectionGap + mHeaderFont->GetLineSpacing(), mFooter);
    }
}

void Dialog::OnMouseButtonDown(int x, int y, int /*button*/, int clickCount) {
    if (clickCount != 1)
        return;
    SetAppCursor(kCursorDragging);
    mDragging = true;
    // Relative to the dialog's corner, as the mouse position is.
    mGrab = {x, y};
}

void Dialog::OnMouseButtonUp(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/) {
    if (mDragging)
        SetAppCursor(kCursorPointer);
    mDragging = false;
}

void Dialog::OnMouseDrag(int x, int y) {
    if (!mDragging || !mWidgetManager)
        return;
    // One axis: returns the dialog's new position and moves the grab point to stay under the mouse.
    const auto follow = [](int mouse, int& grab, int size, int screenSize) {
        const int position = Limit(mouse - grab, -kDragMargin, screenSize - size + kDragMargin);
        // When the dialog is stopped at a limit, the grab point slides along it instead. With a
        // size of 300 on a screen of 800, a grab at 50 and the mouse at 900, the position is cut
        // from 850 to 508, and the grab becomes 392, cut to 291.
        grab = Limit(mouse - position, kDragMargin, size - kDragMargin - 1);
        return position;
    };
    Move(follow(mX + x, mGrab.x, mWidth, mWidgetManager->mWidth),
         follow(mY + y, mGrab.y, mHeight, mWidgetManager->mHeight));
}

void Dialog::OnButtonPress(int id) {
    if (IsDialogButtonId(id) && mDialogListener)
        mDialogListener->OnDialogButtonPress(mId, id);
}

void Dialog::OnButtonClick(int id) {
    if (!IsDialogButtonId(id))
        return;
    // Stored before the listener is told: if the listener destroys the dialog, the destructor
    // still has the right value to hand on. For the same reason no member is used after that call.
    mResult = id;
    if (mDialogListener)
        mDialogListener->OnDialogButtonClick(mId, id);
}

int Dialog::WaitForResult(bool removeAfterwards) {
    if (!gApp)
        return mResult;
    // A wait started from within another one shares the same integer, so both get the result.
    if (!mAwaitedResult)
        mAwaitedResult = std::make_shared<int>(kNoResult);
    // These locals outlive the dialog, which any step of the main loop may destroy.
    const std::shared_ptr<int> lastResult = mAwaitedResult;
    const WeakRef<Dialog> self = this;
    const int id = mId;

    // The order of the tests matters: self must be checked after the step and before any member is
    // read. A null manager means that the dialog is no longer on screen.
    while (gApp->StepMainLoop() && self && mWidgetManager && mResult == kNoResult) {
    }
    if (removeAfterwards)
        gApp->RemoveDialogById(id);
    // The removal above may have destroyed the dialog, in which case its destructor has already
    // filled in the shared integer.
    return self ? mResult : *lastResult;
}

} // namespace larkmead
