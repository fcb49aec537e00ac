// The text entry's state, measuring, mouse handling and drawing.
#include "widgets/EditWidget.h"

#include "render/Font.h"
#include "render/Graphics.h"
#include "widgets/ControlSupport.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace larkmead {

namespace {

constexpr int kColors[][3] = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}};
/// Between the frame and the text, on either side.
constexpr int kMargin = 4;
constexpr int kCaretWidth = 2;
/// A click this far right of a character's middle puts the caret after it.
constexpr int kClickOffset = 5;
// In characters, not pixels.
constexpr int kBigScrollStep = 10;

} // namespace

EditWidget::EditWidget(EditListener* listener) : mListener(listener) {
    SetColorsRGB(kColors, std::size(kColors));
}

EditWidget::~EditWidget() = default;

void EditWidget::SetText(const std::wstring& text, bool scrollToStart) {
    // The caret goes to the end and the anchor to the start, so the new text is selected as a
    // whole. The width limits are not applied here.
    SetState({text, int(text.size()), 0});
    if (scrollToStart)
        mFirstVisible = 0;
    else
        ScrollToCaret(true);
    MarkDirty();
}

void EditWidget::SetState(State state) {
    mText = std::move(state.text);
    mCaret = state.caret;
    mAnchor = state.anchor;
}

// Needed before positions are used, since SetState stores them unchecked and the text can get
// shorter. The anchor's lower bound is kNoSelection; a bound of 0 would turn "nothing selected"
// into a selection from the start.
void EditWidget::ClampPositions() {
    mCaret = std::clamp(mCaret, 0, Length());
    mAnchor = std::clamp(mAnchor, kNoSelection, Length());
    mFirstVisible = std::clamp(mFirstVisible, 0, Length());
}

std::wstring EditWidget::GetDisplayText() const {
    // The hidden text has as many characters as the real one, so caret, anchor and scroll position
    // fit both.
    return mPasswordChar ? std::wstring(mText.size(), mPasswordChar) : mText;
}

void EditWidget::SetFont(Font* font, Font* widthCheckFont) {
    mFont = CopyFont(font);
    // Checks belonging to the previous font are dropped. With a null widthCheckFont the list stays
    // empty, and EnforceMaxPixels measures with the main font.
    mWidthChecks.clear();
    AddWidthCheckFont(widthCheckFont);
}

void EditWidget::AddWidthCheckFont(Font* font, int width) {
    if (font)
        mWidthChecks.push_back({CopyFont(font), width});
}

Font& EditWidget::EnsureFont() {
    if (!mFont)
        mFont = MakeDefaultControlFont();
    return *mFont;
}

void EditWidget::EnforceMaxPixels() {
    const auto cutToFit = [this](Font& font, int limit) {
        // Characters go from the end, one at a time, and a limit of 0 or less means no limit. This
        // measures the real text even when a password character is shown.
        while (limit > 0 && !mText.empty() && font.GetStringWidth(mText) > limit)
            mText.pop_back();
    };
    if (mWidthChecks.empty() && mMaxPixels > 0)
        cutToFit(EnsureFont(), mMaxPixels);
    // The text has to fit each check in turn. A check without a width of its own falls back on
    // mMaxPixels.
    for (const WidthCheck& check : mWidthChecks)
        cutToFit(*check.font, check.width > 0 ? check.width : mMaxPixels);
}

int EditWidget::MeasureSpan(int begin, int end) {
    return EnsureFont().GetStringWidth(GetDisplayText().substr(begin, end - begin));
}

int EditWidget::GetOffsetOf(int index) {
    // The result is negative for an index left of the first visible character. If the text up to
    // the index is 40 wide and the scrolled-off part 25, the offset is 15.
    return MeasureSpan(0, index) - MeasureSpan(0, mFirstVisible);
}

bool EditWidget::IsWordChar(wchar_t c) const {
    // Besides ASCII letters, digits and the underscore this takes the upper Latin-1 range, which
    // holds the accented letters.
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
           (c >= 0xC0 && c <= 0xFF) || c == L'_';
}

void EditWidget::SelectWordAtCursor() {
    ClampPositions();
    if (mCaret == Length())
        return;
    // Word limits are sought in the displayed text, so a hidden entry does not give away where its
    // words end.
    const std::wstring text = GetDisplayText();
    mAnchor = mCaret;
    while (mAnchor > 0 && IsWordChar(text[mAnchor - 1]))
        --mAnchor;
    // Takes at least one character. That is within the text, because a caret at the end has
    // returned above. In "one two" with the caret at 1, the anchor goes to 0 and the caret to 3.
    do
        ++mCaret;
    while (mCaret < Length() && IsWordChar(text[mCaret]));
}

int EditWidget::GetCharIndexAt(int x, int /*y*/) {
    ClampPositions();
    int index = 0;
    int left = 0;
    for (int i = mFirstVisible; i < Length(); ++i) {
        const int right = MeasureSpan(mFirstVisible, i + 1);
        // For a character from 10 to 20 the limit is 15 + 5 = 20: a click at 19 leaves the caret
        // before it, one at 20 puts it after.
        if (x < (left + right) / 2 + kClickOffset)
            break;
        index = i + 1;
        left = right;
    }
    return index;
}

void EditWidget::ScrollToCaret(bool bigJumps) {
    ClampPositions();
    const int step = bigJumps ? kBigScrollStep : 1;
    const int oldFirstVisible = mFirstVisible;
    // Big jumps go back ten characters at a time, so some text before the caret comes into view as
    // well.
    while (mCaret < mFirstVisible)
        mFirstVisible = std::max(0, mFirstVisible - step);

    const int room = mWidth - 2 * kMargin;
    // Without a font nothing can be measured, so only scrolling back has happened. The last
    // character is never scrolled off.
    while (mFont && room > 0 && mFirstVisible < Length() - 1 && GetOffsetOf(mCaret) >= room) {
        // A jump never passes the caret, however narrow the widget.
        mFirstVisible = std::min({mFirstVisible + step, Length() - 1, mCaret});
    }
    if (mFirstVisible != oldFirstVisible)
        MarkDirty();
}

void EditWidget::MarkDirty() {
    // An opaque background covers whatever lies behind. Any other lets it show through, so more
    // than this widget has to be redrawn.
    if (GetColor(kColorBackground).alpha == 255)
        Widget::MarkDirty();
    else
        MarkDirtyFull();
}

void EditWidget::Update() {
    Widget::Update();
    // The comparison is strict: an interval of 10 switches the caret on every 11th update. Without
    // focus the counter stands still.
    if (mHasFocus && ++mBlinkCounter > mBlinkInterval) {
        mBlinkCounter = 0;
        mCaretShown = !mCaretShown;
        MarkDirty();
    }
}

void EditWidget::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    ScrollToCaret(false);
}

void EditWidget::OnGotFocus() {
    Widget::OnGotFocus();
    // The caret shows at once and stays for a full interval.
    mCaretShown = true;
    mBlinkCounter = 0;
    MarkDirty();
}

void EditWidget::OnLostFocus() {
    Widget::OnLostFocus();
    mCaretShown = false;
    MarkDirty();
}

void EditWidget::OnMouseEnter() {
    SetAppCursor(kCursorText);
}

void EditWidget::OnMouseLeave() {
    SetAppCursor(kCursorPointer);
}

void EditWidget::OnMouseButtonDown(int x, int y, int /*button*/, int clickCount) {
    mAnchor = kNoSelection;
    mCaret = GetCharIndexAt(x, y);
    if (clickCount > 1) {
        mWordSelectPending = true;
        SelectWordAtCursor();
    }
    MarkDirty();
    ScrollToCaret(false);
}

void EditWidget::OnMouseButtonUp(int x, int y, int /*button*/, int /*clickCount*/) {
    // A drag that ended where it began has selected nothing.
    if (mAnchor == mCaret)
        mAnchor = kNoSelection;
    // After a double click the word is chosen again at the point of release, which replaces any
    // selection dragged in between.
    if (mWordSelectPending) {
        mWordSelectPending = false;
        mAnchor = kNoSelection;
        mCaret = GetCharIndexAt(x, y);
        SelectWordAtCursor();
    }
    MarkDirty();
}

void EditWidget::OnMouseDrag(int x, int y) {
    // The first drag event pins the anchor where the button went down; later ones move only the
    // caret.
    if (mAnchor == kNoSelection)
        mAnchor = mCaret;
    mCaret = GetCharIndexAt(x, y);
    MarkDirty();
    ScrollToCaret(false);
}

void EditWidget::Draw(Graphics* g) {
    ClampPositions();
    Font& font = EnsureFont();
    // Never negative, because std::clamp below needs its upper bound to be no less than 0.
    const int room = std::max(mWidth - 2 * kMargin, 0);
    const int top = (mHeight - font.GetHeight()) / 2;
    const std::wstring text = GetDisplayText().substr(mFirstVisible);
    const auto drawText = [&](Graphics& target, ColorIndex color) {
        target.SetFont(&font);
        target.SetColor(GetColor(color));
        target.DrawString(text, kMargin, top + font.GetAscent());
    };

    g->SetColor(GetColor(kColorBackground));
    g->FillRect(0, 0, mWidth, mHeight);
    {
        // The narrower clip goes on a copy, as the strip and the frame below are drawn from g.
        Graphics inside(*g);
        inside.IntersectClip(kMargin, 0, room, mHeight);
        drawText(inside, kColorText);
    }

    // The caret is a narrow selection; it blinks by giving up that much of the strip.
    int caretX = GetOffsetOf(mCaret);
    // With no selection and the caret at 30 the strip runs from 30 to 32; while the caret is
    // hidden both ends are 32 and the strip is empty. With a selection, only the end at the caret
    // shifts by these two pixels.
    const int otherX = std::clamp(HasSelection() ? GetOffsetOf(mAnchor) : caretX + kCaretWidth, 0, room);
    caretX = std::clamp(mCaretShown ? caretX : caretX + kCaretWidth, 0, room);
    if (mHasFocus || mShowSelectionUnfocused) {
        Graphics strip(*g);
        strip.IntersectClip(kMargin + std::min(caretX, otherX), top, std::abs(otherX - caretX),
                            font.GetHeight());
        strip.SetColor(GetColor(kColorSelection));
        // The strip's clip limits both the fill and the second drawing of the text, so a character
        // only partly inside it changes colour exactly at the edge.
        strip.FillRect(0, 0, mWidth, mHeight);
        drawText(strip, kColorSelectedText);
    }

    // Drawn last, so that neither the background nor the strip covers it.
    g->SetColor(GetColor(kColorFrame));
    g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
}

} // namespace larkmead
