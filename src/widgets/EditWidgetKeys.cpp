// The text entry's keyboard handling: typing, editing keys, the clipboard and undo.
#include "widgets/EditWidget.h"

#include "app/AppBase.h"
#include "platform/os/Keys.h"
#include "platform/text/Utf8.h"
#include "render/Font.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace larkmead {

namespace {

// The characters that Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z type.
constexpr wchar_t kCopy = 3;
constexpr wchar_t kPaste = 22;
constexpr wchar_t kCut = 24;
constexpr wchar_t kUndo = 26;

constexpr wchar_t kLowestCharacter = 32;
constexpr wchar_t kHighestCharacter = 255;

/// The clipboard can hold megabytes, and fitting a text into the widget measures it over and over.
constexpr std::size_t kMaxPasteLength = 1024;

} // namespace

// A typed character and a pressed key both end in ProcessKey; the argument that is 0 tells it
// which of the two it got.
void EditWidget::OnKeyChar(wchar_t character) {
    ProcessKey(0, character);
}

void EditWidget::OnKeyDown(int key) {
    const bool leftToTyping = key >= 'A' && key < 'Z';
    if (!leftToTyping && (!mListener || mListener->AllowKey(mId, key)))
        ProcessKey(key, 0);
    Widget::OnKeyDown(key);
}

bool EditWidget::IsKeyHeld(int key) const {
    return mWidgetManager && mWidgetManager->IsKeyDown(key);
}

// The state is saved before the key is applied, because it serves both as the state to return to
// on a refusal and as the next undo state.
void EditWidget::ProcessKey(int key, wchar_t character) {
    if (key == os::VK_SHIFT || key == os::VK_CONTROL)
        return;
    EnsureFont();
    ClampPositions();
    const bool shift = IsKeyHeld(os::VK_SHIFT);
    // With Shift down the anchor is pinned at the caret before the key moves it, so the stretch
    // moved over becomes the selection. If nothing moves, the two stay equal and the anchor is
    // dropped again below.
    if (shift && mAnchor == kNoSelection)
        mAnchor = mCaret;
    const State before = GetState();
    const State undoBefore = mUndo;
    const int lastEditBefore = mLastEditPosition;

    const KeyOutcome outcome = character ? ApplyCharacter(character) : ApplyKey(key);

    if (mMaxChars >= 0 && Length() > mMaxChars)
        mText.resize(mMaxChars);
    EnforceMaxPixels();
    // A move may have left the caret one place outside the text, and the limits may have shortened
    // the text under it.
    ClampPositions();
    if (mCaret != before.caret) {
        mBlinkCounter = 0;
        mCaretShown = true;
    }
    ScrollToCaret(true);
    if (!(shift || outcome.keepsSelection) || mAnchor == mCaret)
        mAnchor = kNoSelection;

    // The listener judges the text after the limits have cut it. A refusal also restores the two
    // undo fields, since applying the key may have changed them.
    if (mListener && !mListener->AllowText(mId, mText)) {
        SetState(before);
        mUndo = undoBefore;
        mLastEditPosition = lastEditBefore;
        ScrollToCaret(true);
    } else if (outcome.startsUndoStep) {
        mUndo = before;
    }
    MarkDirty();
}

EditWidget::KeyOutcome EditWidget::ApplyCharacter(wchar_t character) {
    switch (character) {
    case kCopy:
        CopySelection();
        return {.keepsSelection = true};
    case kCut:
        if (!HasSelection())
            return {};
        CopySelection();
        DeleteSelection();
        return {.startsUndoStep = true};
    case kPaste:
        return {.startsUndoStep = Paste()};
    case kUndo:
        mLastEditPosition = -1;
        // The current state and the undo state trade places, so a second Ctrl+Z brings back what
        // the first took away. No undo step is reported, or ProcessKey would overwrite the state
        // just stored.
        SetState(std::exchange(mUndo, GetState()));
        return {.keepsSelection = true};
    default:
        break;
    }

    if (!Accepts(character))
        return {.keepsSelection = true};
    // After an undo there is no run to continue, not even at the start of the text.
    const bool continuesRun = !HasSelection() && mLastEditPosition >= 0 && mCaret == mLastEditPosition + 1;
    // Typing at 0 stores 0 and moves the caret to 1, so the next character finds 1 == 0 + 1 and
    // joins the same undo step.
    if (!HasSelection())
        mLastEditPosition = mCaret;
    Insert(character);
    ScrollToCaret(false);
    return {.startsUndoStep = !continuesRun};
}

EditWidget::KeyOutcome EditWidget::ApplyKey(int key) {
    switch (key) {
    case os::VK_BACK:
    case os::VK_DELETE:
        return {.startsUndoStep = Erase(key == os::VK_BACK)};
    case os::VK_RETURN:
        // ProcessKey goes on using the widget after this call, so the listener must not delete it
        // from here.
        if (mListener)
            mListener->OnEditSubmitted(mId, mText);
        return {};
    case os::VK_END:
        mCaret = Length();
        return {};
    case os::VK_HOME:
        mCaret = 0;
        return {};
    case os::VK_LEFT:
        MoveLeft();
        return {};
    case os::VK_RIGHT:
        MoveRight();
        return {};
    default:
        return {.keepsSelection = true};
    }
}

void EditWidget::CopySelection() {
    if (!HasSelection() || !gApp)
        return;
    const int begin = std::min(mCaret, mAnchor);
    // The copy is cut from the display text, so a masked password reaches the clipboard only as
    // its mask. The positions count in `mText`, so both texts must have the same length.
    gApp->CopyToClipboard(text::ToUtf8(GetDisplayText().substr(begin, std::abs(mCaret - mAnchor))));
}

void EditWidget::DeleteSelection() {
    if (HasSelection()) {
        const int begin = std::min(mCaret, mAnchor);
        mText.erase(begin, std::abs(mCaret - mAnchor));
        mCaret = begin;
    }
    mAnchor = kNoSelection;
}

bool EditWidget::Paste() {
    std::wstring line = gApp ? text::ToWide(gApp->GetClipboardText()) : L"";
    // Without a line break the search gives the largest possible size, which never wins the
    // minimum. A break right after "ab" cuts the line to 2 characters.
    line.resize(std::min({line.size(), line.find_first_of(L"\r\n"), kMaxPasteLength}));

    // One by one, as if typed, so that a listener that limits the length sees the text grow.
    bool inserted = false;
    for (const wchar_t character : line) {
        if (Accepts(character)) {
            Insert(character);
            inserted = true;
        }
    }
    return inserted;
}

bool EditWidget::Accepts(wchar_t character) {
    // The listener comes last, so it is asked only about characters in range that have a width in
    // the font.
    return character >= kLowestCharacter && character <= kHighestCharacter &&
           EnsureFont().GetStringWidth({character}) > 0 &&
           (!mListener || mListener->AllowChar(mId, character));
}

// Dropping the selection also clears an anchor pinned by Shift; otherwise a capital letter would
// be selected as soon as it was typed.
void EditWidget::Insert(wchar_t character) {
    ClampPositions();
    DeleteSelection();
    mText.insert(mCaret++, 1, character);
}

/// Returns whether the deletion starts an undo step.
bool EditWidget::Erase(bool backwards) {
    if (HasSelection()) {
        DeleteSelection();
        return true;
    }
    if (mCaret == (backwards ? 0 : Length()))
        return false;

    if (backwards)
        --mCaret;
    mText.erase(mCaret, 1);
    mAnchor = kNoSelection;
    const bool continuesRun = mCaret == mLastEditPosition;
    // Backspace at 3 leaves the caret at 2 and stores 1, where the next Backspace will land.
    // Delete at 2 stays there and stores 2.
    mLastEditPosition = backwards ? mCaret - 1 : mCaret;
    return !continuesRun;
}

void EditWidget::MoveLeft() {
    if (IsKeyHeld(os::VK_CONTROL)) {
        const std::wstring text = GetDisplayText();
        // The gap before the caret is crossed first, then the word: with a space as a gap, 3 in
        // "ab cd" leads to 0.
        for (const bool overWord : {false, true}) {
            while (mCaret > 0 && IsWordChar(text[mCaret - 1]) == overWord)
                --mCaret;
        }
    } else if (HasSelection() && !IsKeyHeld(os::VK_SHIFT)) {
        mCaret = std::min(mCaret, mAnchor);
    } else {
        // At the start of the text this gives -1, which ProcessKey clamps afterwards.
        --mCaret;
    }
}

void EditWidget::MoveRight() {
    const bool endsSelection = HasSelection() && !IsKeyHeld(os::VK_SHIFT);
    if (IsKeyHeld(os::VK_CONTROL)) {
        // Up to just before the next word; the plain step below does the rest.
        const std::wstring text = GetDisplayText();
        // With a space as a gap, 0 in "ab cd" leads to 2 here, and the step below lands on 3, the
        // start of "cd".
        for (const bool overWord : {true, false}) {
            while (mCaret < Length() - 1 && IsWordChar(text[mCaret + 1]) == overWord)
                ++mCaret;
        }
    }
    mCaret = endsSelection ? std::max(mCaret, mAnchor) : mCaret + 1;
}

} // namespace larkmead
