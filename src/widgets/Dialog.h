#pragma once

#include "widgets/ButtonWidget.h"

#include <limits>
#include <memory>
#include <string>

namespace larkmead {

/// A dialog's button: it has a fixed id and shows only its label.
class DialogButton : public ButtonWidget {
public:
    DialogButton(Image* componentImage, int id, ButtonListener* listener);

    /// The button belongs to its dialog, so removal never deletes it.
    void OnRemovedFromParent(WidgetContainer* /*parent*/) override {}

    Image* mComponentImage;
};

/// A box with a header, wrapped lines, a footer and up to two buttons, which can be dragged about. The
/// buttons are not its children: they stand in the widget manager just in front of it.
class Dialog : public Widget, public ButtonListener {
public:
    enum ButtonMode : int { kButtonsNone, kButtonsYesNo, kButtonsOkCancel, kButtonsFooter };
    enum ColorIndex : int {
        kColorHeader,
        kColorLines,
        kColorFooter,
        kColorButtonLabel,
        kColorButtonLabelOver,
        kColorBoxFill,
        kColorBoxOutline,
    };
    static constexpr int kFirstButtonId = 1000;
    static constexpr int kSecondButtonId = 1001;
    static constexpr int kNoResult = std::numeric_limits<int>::max();

    /// Either image may be null. With `kButtonsFooter` the footer is the label of the one button.
    Dialog(Image* componentImage, Image* buttonImage, bool modal, const std::wstring& header,
           const std::wstring& lines, const std::wstring& footer, int buttonMode);
    ~Dialog() override;

    // The dialog keeps copies of its fonts.
    virtual void SetButtonFont(Font* font);
    virtual void SetHeaderFont(Font* font);
    virtual void SetLinesFont(Font* font);
    /// Supplies system fonts for those not set.
    void EnsureFonts();
    virtual int GetPreferredHeight(int width);
    virtual bool IsModal() const { return mModal; }
    /// Runs the main loop until a button is clicked, the dialog is closed or the application stops.
    virtual int WaitForResult(bool removeAfterwards = true);

    void Draw(Graphics* g) override;
    void OnZOrderChanged() override;
    void SetColor(int index, const Color& color) override;
    void Resize(int x, int y, int width, int height) override;
    void OnMouseButtonDown(int x, int y, int button, int clickCount) override;
    void OnMouseButtonUp(int x, int y, int button, int clickCount) override;
    void OnMouseDrag(int x, int y) override;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;

    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;

    /// The application, unless changed.
    DialogListener* mDialogListener;
    /// The box, drawn cut into three by three parts.
    Image* mComponentImage;
    std::unique_ptr<DialogButton> mFirstButton;
    std::unique_ptr<DialogButton> mSecondButton;
    std::wstring mHeader;
    std::wstring mFooter;
    std::wstring mLines;
    int mButtonMode;
    int mLinesJustification = 0;
    int mExtraLineSpacing = 0;
    int mButtonHeight;
    /// From the widget's edge to the box, and from the box to the content.
    Insets mBackgroundInsets;
    Insets mContentInsets{24, 24, 24, 24};
    int mHeaderSpacing = 10;
    int mButtonSpacing = 8;
    int mButtonSideMargin = 0;
    bool mModal;
    /// The id of the button that was clicked.
    int mResult = kNoResult;

protected:
    std::unique_ptr<Font> mHeaderFont;
    std::unique_ptr<Font> mLinesFont;

private:
    std::vector<DialogButton*> GetButtons() const;
    /// Where the content of a dialog of this size goes.
    Rect GetContentRect(int width, int height) const;
    bool HasFooterText() const { return !mFooter.empty() && mButtonMode != kButtonsFooter; }
    int GetLinesSpacing() const;
    void DrawBox(Graphics* g);

    bool mDragging = false;
    Point mGrab;
    /// Where a running `WaitForResult` wants the result; the dialog may be gone by the time it looks.
    std::shared_ptr<int> mAwaitedResult;
};

} // namespace larkmead
