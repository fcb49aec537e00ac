#include "e2e/GameSession.h"
#include "menus/MainMenu.h"
#include "widgets/ButtonWidget.h"
#include "widgets/ConfirmMenu.h"
#include "widgets/NoticeMenu.h"

#include <gmock/gmock.h>

namespace larkmead {
namespace {

using namespace test;

class DoubleClickTest : public GameSession {};

// A player who double-clicks the first-visit notice's OK only closes the notice, even where a button of the
// main menu lies beneath it.
TEST_F(DoubleClickTest, ClosingANoticeClicksNothingBeneathIt) {
    Start();
    EnterGame();
    RunUpdates(*mGame, 100);
    NoticeMenu* notice = Find<NoticeMenu>();
    ASSERT_NE(notice, nullptr);

    const Widget* ok = nullptr;
    for (const Widget* child : notice->GetChildren())
        if (auto* button = dynamic_cast<const ButtonWidget*>(child);
            button && button->mLabel == GetLocalizedString(L"notice_button"))
            ok = button;
    ASSERT_NE(ok, nullptr);
    const Point corner = ok->GetAbsolutePosition();
    const int x = corner.x + ok->mWidth / 2;
    const int y = corner.y + ok->mHeight / 2;

    DoubleClick(*mGame, x, y);
    RunUpdates(*mGame, 50);
    EXPECT_FALSE(Find<NoticeMenu>());
    EXPECT_FALSE(Find<ConfirmMenu>());
    ASSERT_TRUE(HasFocus<MainMenu>());

    // What lies there still answers a click of its own.
    Click(*mGame, x, y);
    RunUpdates(*mGame, 50);
    EXPECT_TRUE(Find<ConfirmMenu>() || mGame->mFocusMenu != Find<MainMenu>())
        << "nothing of the main menu lies under the notice's button";
}

} // namespace
} // namespace larkmead
