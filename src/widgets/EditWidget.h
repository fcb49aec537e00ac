#pragma once

#include "widgets/Listeners.h"
#include "widgets/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace larkmead {

class Font;

/// A one-line text entry with a selection, the clipboard and one step of undo.
class EditWidget : public Widget {
public:
    enum ColorIndex : int { kColorBackground, kColorFrame, kColorText, kColorSelection, kColorSelectedText };
    static constexpr int kNoSelection = -1;

    /// The listener may be null.
    explicit EditWidget(EditListener* listener);
    ~EditWidget() override;

    /// Selects the whole text.
    virtual void SetText(const std::wstring& text, bool scrollToStart = true);
    /// The text as shown: masked when there is a password character.
    std::wstring GetDisplayText() const;
    /// The widget keeps copies of its fonts. Replaces the width-check fonts too.
    virtual void SetFont(Font* font, Font* widthCheckFont = nullptr);
    /// The text must also fit a width in this font; a width of 0 or less stands for `mMaxPixels`.
    void AddWidthCheckFont(Font* font, int width = -1);
    void EnforceMaxPixels();

    /// Takes a key (with character 0) or a typed character (with key 0).
    virtual void ProcessKey(int key, wchar_t character);
    virtual void SelectWordAtCursor();
    virtual bool IsWordChar(wchar_t character) const;
    /// The caret position nearest to a point.
    virtual int GetCharIndexAt(int x, int y);
    virtual void ScrollToCaret(bool bigJumps);

    void MarkDirty() override;
    void Update() override;
    void Draw(Graphics* g) override;
    void Resize(int x, int y, int width, int height) override;
    bool WantsFocus() const override { return true; }
    void OnGotFocus() override;
    void OnLostFocus() override;
    void OnKeyChar(wchar_t character) override;
    void OnKeyDown(int key) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseButtonDown(int x, int y, int button, int clickCount) override;
    void OnMouseButtonUp(int x, int y, int button, int clickCount) override;
    void OnMouseDrag(int x, int y) override;

    EditListener* mListener;
    std::wstring mText;
    int mCaret = 0;
    /// The other end of the selection.
    int mAnchor = kNoSelection;
    int mFirstVisible = 0;
    bool mCaretShown = false;
    bool mShowSelectionUnfocused = false;
    /// In updates.
    int mBlinkInterval = 40;
    /// -1 is no limit.
    int mMaxChars = -1;
    /// 0 or less is no limit.
    int mMaxPixels = -1;
    wchar_t mPasswordChar = 0;

private:
    struct State {
        std::wstring text;
        int caret = 0;
        int anchor = 0;
    };

    struct WidthCheck {
        std::unique_ptr<Font> font;
        int width = 0;
    };

    struct KeyOutcome {
        /// The state before the key becomes the one to undo to.
        bool startsUndoStep = false;
        bool keepsSelection = false;
    };

    int Length() const { return int(mText.size()); }
    bool HasSelection() const { return mAnchor != kNoSelection && mAnchor != mCaret; }
    bool IsKeyHeld(int key) const;
    Font& EnsureFont();
    /// The width of the display text from one index up to another.
    int MeasureSpan(int begin, int end);
    /// From the first visible character to an index; negative to the left of it.
    int GetOffsetOf(int index);
    /// `mText` may have been changed from outside.
    void ClampPositions();
    State GetState() const { return {mText, mCaret, mAnchor}; }
    void SetState(State state);

    KeyOutcome ApplyCharacter(wchar_t character);
    KeyOutcome ApplyKey(int key);
    void CopySelection();
    void DeleteSelection();
    bool Paste();
    bool Accepts(wchar_t character);
    void Insert(wchar_t character);
    bool Erase(bool backwards);
    void MoveLeft();
    void MoveRight();

    std::unique_ptr<Font> mFont;
    std::vector<WidthCheck> mWidthChecks;
    bool mWordSelectPending = false;
    int mBlinkCounter = 0;
    State mUndo;
    /// Where the next edit must happen to continue the run that one undo takes back.
    int mLastEditPosition = 0;
};

} // namespace larkmead
