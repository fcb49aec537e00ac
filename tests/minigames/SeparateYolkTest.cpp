/*
 * Plays the yolk step, in which the yolk is poured from one half of an egg shell to the other
 * until enough clean passes are made. The half holding the yolk, given by mCurrent, is dragged
 * toward the other and let go; it tips, and the distance between the centres then decides the
 * result. Too close hands the yolk over without counting, clean also uses up one of mSwapsLeft,
 * and too far loses the yolk and ends the step. Tests wait for a half's turn before dragging,
 * because the other half is disabled.
 */
#include "minigames/KindFixture.h"
#include "minigames/YolkPlayers.h"

#include "minigames/ingredients/SeparateYolk.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

// The two halves are reached as mShells[0], on the left, and mShells[1], on the right; opening
// again replaces mYolk and so both of them.
class SeparateYolkTest : public KindTest {
protected:
    /// The egg of "Garden Aioli": its halves rest 380 pixels apart, centre to centre.
    SeparateYolk* OpenDemo() { return mYolk = Open<SeparateYolk>(L"garden_aioli", 0); }

    YolkPlayer Yolker() { return YolkPlayer(*mGame); }

    /// Whether the chef shows that mood.
    bool Shows(const std::wstring& mood) const {
        // Compares images, not text: the name is put together from the chef's name and the mood,
        // and the face must be that very image.
        return mYolk->mFaceImage == LookupImage(L"hud_" + mYolk->mChefName + L"_" + mood);
    }

    SeparateYolk* mYolk = nullptr;
};

TEST_F(SeparateYolkTest, AGoodPlayerPassesTheYolkCleanlyThreeTimesForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_EQ(mYolk->mSwapsLeft, 3);
    EXPECT_EQ(mYolk->mItemCount, 3);
    EXPECT_EQ(mYolk->mHudMode, Minigame::kProgressBarHud);
    // Left to right, right to left, left to right.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        // The yolk starts in the left half and changes sides with each pass, so the turns go 0, 1,
        // 0.
        EXPECT_EQ(mYolk->mCurrent, pass % 2);
        // Fetched before the pass, since mCurrent already names the other half afterwards.
        const EggShell* pouring = mYolk->mShells[pass % 2];
        ASSERT_TRUE(Yolker().Pass(mYolk, YolkPlayer::kCleanDistance));
        EXPECT_EQ(pouring->mX, pouring->mHomeX) << "the half is back home";
        EXPECT_EQ(pouring->mAngle, 0);
        EXPECT_TRUE(pouring->mDisabled);
    }
    EXPECT_TRUE(WaitUntilFinished());
    EXPECT_FALSE(mYolk->mTimedOut);
    EXPECT_EQ(mYolk->mSwapsLeft, 0);
    EXPECT_EQ(mYolk->GetScore(), 100);
    EXPECT_GT(mYolk->GetTimeBonus(), 0);
}

TEST_F(SeparateYolkTest, TheCentresDistanceWhenTheHalfHasTippedDecidesThePass) {
    struct Case {
        int distance;
        int state;
        double progress;
        bool finished;
        const wchar_t* mood;
    };
    // The cases sit on both sides of each limit: 259 is too close, 260 to 304 is clean, 305 is
    // lost. One clean pass out of three gives a progress of 1/3.
    const Case cases[] = {
        {240, EggShell::kTooClose, 0, false, L"upset"},    {259, EggShell::kTooClose, 0, false, L"upset"},
        {260, EggShell::kClean, 1.0 / 3, false, L"happy"}, {304, EggShell::kClean, 1.0 / 3, false, L"happy"},
        {305, EggShell::kLost, 0, true, L"upset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Opened anew for each distance, because a lost yolk ends the step and any other pass
        // moves the turn to the right half.
        ASSERT_NE(OpenDemo(), nullptr);
        EggShell* left = mYolk->mShells[0];
        ASSERT_TRUE(Yolker().WaitForTurn(mYolk));
        const Point grip = StepPlayer::CentreOf(left);
        // The halves rest 380 apart, so moving the left one by 380 less the wanted distance leaves
        // that distance: 260 needs 120 pixels. The longest move, 140 for a distance of 240, stays
        // within the drag limit of 150.
        Drag({grip, {grip.x + 380 - c.distance, grip.y}});
        EXPECT_EQ(left->mState, EggShell::kTipping);
        ASSERT_TRUE(RunUntil([&] { return left->mState != EggShell::kTipping; }, 100));
        EXPECT_EQ(left->mState, c.state);
        // The verdict falls when the half has turned by the full 90 degrees, not when the button
        // is released.
        EXPECT_EQ(left->mAngle, 90);
        ASSERT_TRUE(RunUntil([&] { return mYolk->IsFinished() || mYolk->mCurrent != 0; }, 1000));
        EXPECT_NEAR(mYolk->mProgress, c.progress, 1e-9);
        EXPECT_EQ(mYolk->IsFinished(), c.finished);
        EXPECT_TRUE(Shows(c.mood));
        if (c.finished) {
            EXPECT_EQ(mYolk->mMistakes, 1) << "a lost yolk fills the mistakes";
            EXPECT_EQ(mYolk->GetScore(), 0);
        } else {
            EXPECT_EQ(mYolk->mCurrent, 1) << "the other half has the yolk";
            EXPECT_FALSE(mYolk->mShells[1]->mDisabled);
        }
    }
}

TEST_F(SeparateYolkTest, LettingGoWithoutDraggingPoursFromTheRestingDistance) {
    struct Case {
        const char* what;
        const wchar_t* rightX;
        bool lost;
    };
    // With nothing dragged, the resting distance decides: 380 is past the clean limit of 304,
    // while moving the right half 98 pixels nearer gives 282, which is clean.
    for (const Case c : {Case{"380 apart", L"510", true}, Case{"282 apart", L"412", false}}) {
        SCOPED_TRACE(c.what);
        // Set before the step is opened, so that the halves are laid out from the changed value.
        Definition(L"separate-yolk")[L"right-x"] = c.rightX;
        ASSERT_NE(OpenDemo(), nullptr);
        ASSERT_TRUE(Yolker().WaitForTurn(mYolk));
        ClickAt(StepPlayer::CentreOf(mYolk->mShells[0]));
        ASSERT_TRUE(RunUntil([&] { return mYolk->IsFinished() || mYolk->mCurrent != 0; }, 1000));
        EXPECT_EQ(mYolk->IsFinished(), c.lost);
        // Zero in both cases: the clean pass is just one of the three needed, and the step is not
        // finished.
        EXPECT_EQ(mYolk->GetScore(), 0);
        EXPECT_EQ(mYolk->mProgress, c.lost ? 0 : 1.0 / 3);
    }
}

TEST_F(SeparateYolkTest, APlayerWhoLetsGoWhereTheHalfRestsLosesTheYolkAndScoresNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    Yolker().Play(mYolk, false);
    EXPECT_TRUE(WaitUntilFinished(500));
    EXPECT_FALSE(mYolk->mTimedOut);
    EXPECT_EQ(mYolk->GetScore(), 0);
    EXPECT_EQ(mYolk->GetTimeBonus(), 0);
}

TEST_F(SeparateYolkTest, WastedPassesInBetweenDoNotCount) {
    ASSERT_NE(OpenDemo(), nullptr);
    // Two passes too close and two clean: three swaps less two leaves one, and an even number of
    // passes brings the yolk back to the left half.
    for (const int distance : {240, 282, 240, 282}) {
        SCOPED_TRACE(distance);
        ASSERT_TRUE(Yolker().Pass(mYolk, distance));
        EXPECT_FALSE(mYolk->IsFinished());
    }
    EXPECT_EQ(mYolk->mSwapsLeft, 1);
    EXPECT_EQ(mYolk->mCurrent, 0) << "four passes back and forth";
    ASSERT_TRUE(Yolker().Pass(mYolk, 282));
    EXPECT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mYolk->GetScore(), 100);
}

TEST_F(SeparateYolkTest, OnlyTheHalfWithTheYolkCanBeTaken) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(Yolker().WaitForTurn(mYolk));
    EggShell* left = mYolk->mShells[0];
    EggShell* right = mYolk->mShells[1];
    EXPECT_FALSE(left->mDisabled);
    EXPECT_TRUE(right->mDisabled);
    const Point grip = StepPlayer::CentreOf(right);
    // A drag that would be long enough on the half in play; here neither half may move or begin to
    // tip.
    Drag({grip, {grip.x - 100, grip.y}});
    EXPECT_EQ(right->mX, right->mHomeX);
    EXPECT_EQ(right->mState, EggShell::kResting);
    EXPECT_EQ(left->mState, EggShell::kResting);

    // The left half goes no further than its drag offset, and no higher or lower.
    const Point leftGrip = StepPlayer::CentreOf(left);
    const int y = left->mY;
    MouseMove(*mGame, leftGrip.x, leftGrip.y);
    RunUpdates(*mGame);
    MouseDown(*mGame, leftGrip.x, leftGrip.y);
    RunUpdates(*mGame);
    // Asks for far more than the limit, and for a move downward; the half stops 150 pixels from
    // home and keeps its height. The button is still held, so the position can be read before the
    // tipping starts.
    MouseMove(*mGame, leftGrip.x + 400, leftGrip.y + 50);
    RunUpdates(*mGame);
    EXPECT_EQ(left->mX, left->mHomeX + 150);
    EXPECT_EQ(left->mY, y);
    // Released with the pointer well away from the half, which must still notice the release and
    // tip.
    MouseUp(*mGame, leftGrip.x + 400, leftGrip.y + 50);
    RunUpdates(*mGame);
    EXPECT_EQ(left->mState, EggShell::kTipping);
}

TEST_F(SeparateYolkTest, WithoutSwapsAskedForTheFirstCleanPassEndsTheStep) {
    // Zero does not end the step at the start: one clean pass is still needed, and it earns full
    // marks.
    Definition(L"separate-yolk")[L"swaps"] = L"0";
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(Yolker().Pass(mYolk, 282));
    EXPECT_TRUE(WaitUntilFinished(300));
    EXPECT_EQ(mYolk->GetScore(), 100);
}

TEST_F(SeparateYolkTest, TheEggAtRestAndDuringAPass) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(Yolker().WaitForTurn(mYolk));
    RunUpdates(*mGame, 5);
    ExpectScreen("separate-yolk_resting");

    // The right half pours back: the yolk in flight, the white running off between the halves.
    ASSERT_TRUE(Yolker().Pass(mYolk, 282));
    ASSERT_TRUE(Yolker().WaitForTurn(mYolk));
    EggShell* right = mYolk->mShells[1];
    const Point grip = StepPlayer::CentreOf(right);
    // The right half moves left by 98 pixels, the mirror image of the drag used for the left one.
    Drag({grip, {grip.x - (380 - 282), grip.y}});
    // The picture needs the yolk in flight, so the count of 20 updates starts from the moment the
    // pass is judged clean.
    ASSERT_TRUE(RunUntil([&] { return right->mState == EggShell::kClean; }, 100));
    RunUpdates(*mGame, 20);
    ExpectScreen("separate-yolk_passing");
    ASSERT_TRUE(RunUntil([&] { return mYolk->mCurrent == 0; }, 1000));
    // Two clean passes, one from each side, out of the three asked for.
    EXPECT_EQ(mYolk->mSwapsLeft, 1);
}

} // namespace
} // namespace larkmead::test
