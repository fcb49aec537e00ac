/*
 * Checks the size, buttons, dragging and modal waiting of dialogs, and compares a plain one with a
 * stored picture. Make builds a dialog with fixed fonts, and Show hands one to the application at
 * a known place. Its buttons are placed in screen coordinates beside it in the manager's child
 * list, so the tests also check that they follow their dialog to the front, on a drag and on
 * removal.
 */
#include "widgets/Dialog.h"

#include "support/FakeFont.h"
#include "support/Golden.h"
#include "widgets/ControlTest.h"

namespace larkmead::test {
namespace {

class DialogTest : public ControlTest, public DialogListener {
protected:
    std::unique_ptr<Dialog> Make(const wchar_t* header, const wchar_t* lines, const wchar_t* footer,
                                 int mode) {
        auto dialog = std::make_unique<Dialog>(nullptr, nullptr, true, header, lines, footer, mode);
        // The padding differs between the two calls so that a header line, 18 high, can be told
        // from a body line of 20.
        mFont.mAscentPadding = 2;
        dialog->SetHeaderFont(&mFont);
        mFont.mAscentPadding = 0;
        dialog->SetLinesFont(&mFont);
        return dialog;
    }

    Dialog* Show(int mode = Dialog::kButtonsYesNo) {
        Dialog* dialog = Make(L"", L"", L"Fine", mode).release();
        dialog->Resize(100, 100, 300, 200);
        mApp.AddDialog(dialog);
        return dialog;
    }

    // Removes the dialog from inside its own click callback, while WaitForResult is still running.
    void OnDialogButtonClick(int dialogId, int) override { mApp.RemoveDialogById(dialogId); }

    FakeFont mFont;
};

TEST_F(DialogTest, PreferredHeightAddsUpItsSections) {
    EXPECT_EQ(Make(L"Head", L"", L"", 0)->GetPreferredHeight(400), 48 + 18);
    // The borders take 48 of the 120 pixels. The 90 pixel text doesn't fit the remaining 72, so it
    // takes two lines of 20.
    EXPECT_EQ(Make(L"", L"three two", L"", 0)->GetPreferredHeight(120), 48 + 40);
    EXPECT_EQ(Make(L"", L"", L"Go", Dialog::kButtonsFooter)->GetPreferredHeight(400), 48 + 32);
    // Sections after the header bring a gap: 10 above the lines, 8 above the footer and 8 above
    // the buttons.
    EXPECT_EQ(Make(L"Head", L"line", L"Foot", Dialog::kButtonsOkCancel)->GetPreferredHeight(400),
              48 + 18 + (10 + 20) + (8 + 20) + (8 + 32));
}

TEST_F(DialogTest, ButtonsAreLaidOutAndStayInFront) {
    Dialog* single = Show(Dialog::kButtonsFooter);
    EXPECT_EQ(single->mFirstButton->GetRect(), Rect(124, 252, 252, 24));
    EXPECT_EQ(single->mFirstButton->mLabel, L"Fine");
    Dialog* pair = Show();
    // Both buttons share the 252 pixels inside the borders with a gap of 8: (252 - 8) / 2 = 122,
    // and the second starts at 124 + 122 + 8 = 254.
    EXPECT_EQ(pair->mFirstButton->GetRect(), Rect(124, 252, 122, 24));
    EXPECT_EQ(pair->mSecondButton->GetRect(), Rect(254, 252, 122, 24));

    // Raising the older dialog must bring its button along, or the dialog would cover it.
    mManager.BringToFront(single);
    EXPECT_EQ(mManager.GetChildren().back(), single->mFirstButton.get());
    mManager.RemoveAllWidgets(true);
    RunUpdates(mApp);
    EXPECT_EQ(mApp.GetDialogCount(), 0) << "and no button is deleted twice";
}

TEST_F(DialogTest, DragStopsJustOffTheScreen) {
    Dialog* dialog = Show();
    MouseDown(mApp, 150, 150);
    MouseMove(mApp, 160, 170);
    EXPECT_EQ(dialog->GetRect(), Rect(110, 120, 300, 200));
    // The grip at (50, 50) asks for (-48, 549), but the dialog may go just 8 pixels past an edge:
    // -8 on the left and 600 - 200 + 8 = 408 below.
    MouseMove(mApp, 2, 599);
    EXPECT_EQ(dialog->GetRect(), Rect(-8, 408, 300, 200));
    // At the stop the grip became (10, 191), so the pointer at (12, 589) gives (2, 398). With the
    // old grip the dialog would have stayed at x = -8.
    MouseUp(mApp, 12, 589);
    MouseMove(mApp, 300, 300);
    EXPECT_EQ(dialog->GetRect(), Rect(2, 398, 300, 200)) << "held anew where it stopped";
    EXPECT_EQ(dialog->mFirstButton->mX, 26);
}

TEST_F(DialogTest, WaitsForAClickEvenIfTheListenerDeletesIt) {
    // Clicks the second button from within the update loop, since WaitForResult doesn't return to
    // the test until there is an answer.
    struct Clicker : Widget {
        void UpdateSelf() override {
            if (mUpdateCount % 3 == 0) {
                mWidgetManager->HandleMouseDown(260, 260, kClickLeft);
                mWidgetManager->HandleMouseUp(260, 260, kClickLeft);
            }
        }
    };
    Place(new Clicker, {});
    for (const bool closedByListener : {false, true}) {
        Dialog* dialog = Show();
        if (closedByListener)
            dialog->mDialogListener = this;
        EXPECT_EQ(dialog->WaitForResult(), Dialog::kSecondButtonId);
        // Just the clicker is left, so the dialog and both its buttons are gone whoever closed it.
        EXPECT_EQ(mManager.GetChildren().size(), 1u);
    }
    // With no buttons there is nothing to click, so the requested shutdown has to end the wait.
    Dialog* unanswered = Show(Dialog::kButtonsNone);
    mApp.RequestShutdown();
    EXPECT_EQ(unanswered->WaitForResult(), Dialog::kNoResult);
}

TEST_F(DialogTest, PlainDialogLooksRight) {
    struct Backdrop : Widget {
        void Draw(Graphics* g) override {
            g->SetColor({90, 140, 200});
            g->FillRect(0, 0, mWidth, mHeight);
        }
    };
    Place(new Backdrop, {0, 0, 800, 600});
    // No size or font is set, so the picture also covers what a dialog chooses for itself.
    mApp.AddDialog(new Dialog(nullptr, nullptr, true, L"Header",
                              L"The lines are wrapped when they grow longer than the box is wide.", L"Footer",
                              Dialog::kButtonsOkCancel));
    EXPECT_TRUE(MatchesGolden("dialog_plain", ScreenPixels(mApp), 800, 600, {.outliers = 0.01}));
}

} // namespace
} // namespace larkmead::test
