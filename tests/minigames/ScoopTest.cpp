/*
 * Plays the scoop step: food is dug from a bowl, carried to a palm, rolled by tracing circles and
 * taken away, or dropped when let go too far from the palm. The tests follow mPhase, from waiting
 * for a press through digging and carrying to the hand's movement and the circles, then back to
 * waiting while scoops remain. A player object supplies the gestures, and the fixture's mScoop is
 * the step that it and the checks share. Since the phases change over updates, a test waits for
 * the phase it needs before making the next gesture.
 */
#include "minigames/CoatingPlayers.h"
#include "minigames/KindFixture.h"

#include "anim/AnimationWidget.h"
#include "minigames/ingredients/Scoop.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

// Opening a step replaces mScoop, and the points helpers return are read from it at the time of
// the call, so they must be asked for again after reopening.
class ScoopTest : public KindTest {
protected:
    /// The potato balls of "Island Cutlets": three scoops, two circles each.
    Scoop* OpenDemo() { return mScoop = Open<Scoop>(L"island_cutlets", 0); }

    /// The demo step with some attributes changed.
    Scoop* OpenChanged(const std::map<std::wstring, std::wstring>& changes) {
        // A copy of the recipe's element, so the changes below never reach CategoryList.
        ScriptElement element;
        for (const Category& category : CategoryList) {
            for (const Recipe& recipe : category.recipes) {
                if (recipe.id == L"island_cutlets")
                    element = recipe.steps.front().elements.front();
            }
        }
        // If the recipe was not found, the element is still empty and this reports it before a
        // meaningless step is opened.
        EXPECT_EQ(element.Get(L"name"), L"scoop");
        // Overwrites an attribute that exists and adds one that does not.
        for (const auto& [name, value] : changes)
            element.attributes[name] = value;
        return mScoop = OpenStep<Scoop>({element});
    }

    CoatingPlayer Scooper() { return CoatingPlayer(*mGame); }
    Point FoodPoint() const { return {mScoop->mFoodX, mScoop->mFoodY}; }

    /// Digs, then lets the scoop go with its food at that point.
    void DigAndLetGoAt(Point point) {
        // The asserts here end just this helper, which is why the tests call it inside
        // ASSERT_NO_FATAL_FAILURE.
        CoatingPlayer player = Scooper();
        ASSERT_TRUE(WaitUntilPlaying());
        ASSERT_TRUE(player.Dig(mScoop));
        player.CarryTo(mScoop, point);
    }

    int CountDrops() const {
        int drops = 0;
        for (Widget* child : mScoop->GetChildren()) {
            // A drop whose animation is over but which still waits to be removed from the children
            // is not counted.
            if (dynamic_cast<AnimationWidget*>(child) && !child->mPendingRemoval)
                ++drops;
        }
        return drops;
    }

    Scoop* mScoop = nullptr;
};

TEST_F(ScoopTest, AGoodPlayerRollsEveryBallAndThePalmIsNotBroughtBackAfterTheLast) {
    ASSERT_NE(OpenDemo(), nullptr);
    // The palm's resting place, noted before anything moves; off the screen means one step width
    // to the left of it.
    const int palmX = mScoop->mPalm->mX;
    const int width = mScoop->mWidth;
    int slides = 0;
    // Remembers the palm's place at the previous check and lives outside the loop, so a stay of
    // many updates counts as one trip.
    bool wasOut = false;
    CoatingPlayer player = Scooper();
    ASSERT_TRUE(WaitUntilPlaying());
    for (int ball = 0; ball < 3; ++ball) {
        SCOPED_TRACE(ball);
        ASSERT_TRUE(player.Dig(mScoop));
        player.CarryTo(mScoop, FoodPoint());
        ASSERT_EQ(mScoop->mPhase, Scoop::kHandMoving);
        for (int circle = 0; circle < 2; ++circle) {
            // The phase alone is not enough: the path to trace must be on offer too.
            ASSERT_TRUE(RunUntil([&] { return mScoop->mPhase == Scoop::kCircle && FindPath(); }));
            ASSERT_TRUE(player.TraceShownPath(mScoop));
        }
        // Counts the palm's trips off the screen.
        ASSERT_TRUE(RunUntil([&] {
            // Allows one pixel, so a palm that has all but arrived already counts as out.
            const bool out = mScoop->mPalm->mX <= palmX - width + 1;
            if (out && !wasOut)
                ++slides;
            wasOut = out;
            // The next ball can start once the step waits for a press; after the third there is no
            // such wait, and the step finishes instead.
            return mScoop->IsFinished() || mScoop->mPhase == Scoop::kWaitingForPress;
        }));
    }
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_FALSE(mScoop->mTimedOut);
    EXPECT_EQ(slides, 3);
    EXPECT_EQ(mScoop->mPalm->mX, palmX - width) << "the palm stays out after the last ball";
    EXPECT_EQ(mScoop->mScoopsLeft, 0);
    EXPECT_EQ(mScoop->mMistakes, 0);
    EXPECT_EQ(mScoop->GetScore(), 100);
}

TEST_F(ScoopTest, EveryDropUsesUpAScoopAsAMistake) {
    ASSERT_NE(OpenDemo(), nullptr);
    // The false asks for bad play: the food is let go away from the palm each time.
    Scooper().Play(mScoop, false);
    ASSERT_TRUE(mScoop->IsFinished());
    EXPECT_FALSE(mScoop->mTimedOut) << "three drops use up the three scoops";
    EXPECT_EQ(mScoop->mProgress, 0);
    // The three drops add up to 1 in floating point, hence the tolerance rather than an exact
    // comparison.
    EXPECT_NEAR(mScoop->mMistakes, 1, 1e-9);
    EXPECT_EQ(mScoop->GetScore(), 0);
}

TEST_F(ScoopTest, TheFoodReachesThePalmWithinTheDropTolerance) {
    struct Case {
        const char* what;
        int dx;
        bool dropped;
    };
    ASSERT_NE(OpenDemo(), nullptr);
    const int tolerance = mScoop->mDropTolerance;
    // Whole-number division: an image 50 pixels high would give 100 / 3 = 33.
    EXPECT_EQ(tolerance, 2 * mScoop->mScoopedImage->GetHeight() / 3);
    // The two cases sit on either side of the limit, which itself still counts as reaching the
    // palm.
    for (const Case c : {Case{"exactly at the tolerance", tolerance, false},
                         Case{"one pixel further", tolerance + 1, true}}) {
        SCOPED_TRACE(c.what);
        // A new step for each case, so the scoop and the mistakes left by the previous one do not
        // count here.
        ASSERT_NE(OpenDemo(), nullptr);
        ASSERT_NO_FATAL_FAILURE(DigAndLetGoAt({mScoop->mFoodX + c.dx, mScoop->mFoodY}));
        EXPECT_EQ(mScoop->mLoadedFood.Get(), nullptr) << "the food has left the scoop";
        EXPECT_EQ(mScoop->mMistakes > 0, c.dropped);
        EXPECT_EQ(CountDrops(), c.dropped ? 1 : 0);
        if (c.dropped) {
            // The palm has not moved, so the next scoop is offered at once, the scoop gliding home.
            EXPECT_EQ(mScoop->mPhase, Scoop::kWaitingForPress);
            // Of three scoops one was dropped and the next is already on offer, which leaves one:
            // the count excludes the scoop in play.
            EXPECT_EQ(mScoop->mScoopsLeft, 1) << "the dropped scoop is used up";
            // Dragging stays off until the next dig is over, so the empty scoop cannot be carried
            // to the palm.
            EXPECT_FALSE(mScoop->mScoop->mDragEnabled);
        } else {
            EXPECT_EQ(mScoop->mPhase, Scoop::kHandMoving);
            EXPECT_TRUE(mScoop->mScoop->mDisabled);
            EXPECT_NE(mScoop->mFoodOnPalm.Get(), nullptr);
        }
    }
}

TEST_F(ScoopTest, LettingGoOverTheBowlChangesNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    // Far from the palm, yet not a drop: the bowl is the exception to the tolerance rule.
    const Point overBowl = MousePlayer::CentreOf(mScoop->mBowl);
    ASSERT_NO_FATAL_FAILURE(DigAndLetGoAt(overBowl));
    EXPECT_EQ(mScoop->mPhase, Scoop::kCarrying);
    EXPECT_EQ(mScoop->mMistakes, 0);
    EXPECT_NE(mScoop->mLoadedFood.Get(), nullptr);
    EXPECT_EQ(CoatingPlayer::FoodOnScoop(mScoop), overBowl) << "the scoop stays where it was let go";
    // It is still carried on to the palm.
    Scooper().CarryTo(mScoop, FoodPoint());
    EXPECT_EQ(mScoop->mPhase, Scoop::kHandMoving);
}

TEST_F(ScoopTest, WithoutSpinsTheBallIsDoneOnceTheHandArrives) {
    ASSERT_NE(OpenChanged({{L"spins", L"0"}, {L"count", L"1"}}), nullptr);
    ASSERT_NO_FATAL_FAILURE(DigAndLetGoAt(FoodPoint()));
    // Stops at a path as well as at a phase change, so a circle offered by mistake shows up in the
    // next check rather than as a timeout.
    ASSERT_TRUE(RunUntil([&] { return mScoop->mPhase != Scoop::kHandMoving || FindPath(); }));
    EXPECT_EQ(FindPath(), nullptr) << "no circle is offered";
    EXPECT_EQ(mScoop->mPhase, Scoop::kHandLeaving);
    EXPECT_GT(mScoop->mProgress, 0.99);
    EXPECT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mScoop->GetScore(), 100);
}

TEST_F(ScoopTest, TheCirclesAlternateAndTheBallFadesInAsTheLumpFadesOut) {
    ASSERT_NE(OpenChanged({{L"spins", L"3"}, {L"count", L"1"}}), nullptr);
    ASSERT_NO_FATAL_FAILURE(DigAndLetGoAt(FoodPoint()));
    // Plain pointers taken while both widgets exist; the lump goes away after the last circle, so
    // it must not be read after that.
    DynamicWidget* rolled = mScoop->mRolledFood.Get();
    DynamicWidget* lump = mScoop->mFoodOnPalm.Get();
    ASSERT_NE(rolled, nullptr);
    ASSERT_NE(lump, nullptr);
    EXPECT_EQ(rolled->GetOpacity(), 0) << "invisible at first";
    EXPECT_EQ(lump->GetOpacity(), 1);
    std::vector<bool> directions;
    for (int circle = 1; circle <= 3; ++circle) {
        SCOPED_TRACE(circle);
        ASSERT_TRUE(RunUntil([&] { return mScoop->mPhase == Scoop::kCircle && FindPath(); }));
        const auto* path = dynamic_cast<const CirclePath*>(FindPath());
        ASSERT_NE(path, nullptr);
        EXPECT_FALSE(path->mShowHint);
        directions.push_back(path->mCounterClockwise);
        ASSERT_TRUE(Scooper().TraceShownPath(mScoop));
        // Gives the fade time to settle before the opacities are read.
        RunUpdates(*mGame, 110);
        // Left out for the third circle, after which the lump is removed and its pointer can no
        // longer be used. After the first, the ball stands at 1/3 and the lump at 2/3.
        if (circle < 3) {
            EXPECT_NEAR(rolled->GetOpacity(), circle / 3.0, 0.011);
            EXPECT_NEAR(lump->GetOpacity(), 1 - circle / 3.0, 0.011);
        }
    }
    // Comparing neighbours proves the alternation without fixing which way the first circle goes.
    EXPECT_NE(directions[0], directions[1]);
    EXPECT_NE(directions[1], directions[2]);
    // Relies on the order of the phase values: any phase from kSlidingOut on will do.
    ASSERT_TRUE(RunUntil([&] { return mScoop->mPhase >= Scoop::kSlidingOut; }));
    EXPECT_NEAR(rolled->GetOpacity(), 1, 1e-9) << "fully shown after the last circle";
    EXPECT_EQ(mScoop->mFoodOnPalm.Get(), nullptr);
}

TEST_F(ScoopTest, ADigTimeOfZeroOrLessTakesOneTick) {
    // Zero and a negative time are raised to 1, the same as asking for 1 outright.
    for (const wchar_t* time : {L"0", L"-5", L"1"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(time)));
        ASSERT_NE(OpenChanged({{L"scoop-time", time}}), nullptr);
        EXPECT_EQ(mScoop->mDigTime, 1);
        ASSERT_TRUE(WaitUntilPlaying());
        ASSERT_TRUE(RunUntil([&] { return mScoop->mPhase == Scoop::kWaitingForPress; }));
        // A single click is enough to reach the carrying phase here, as the dig is over within the
        // updates the click runs.
        Scooper().ClickAt(CoatingPlayer::FoodOnScoop(mScoop));
        EXPECT_EQ(mScoop->mPhase, Scoop::kCarrying) << "dug in the tick after the press";
        EXPECT_TRUE(mScoop->mScoop->mDragEnabled);
    }
    // A positive time is kept.
    ASSERT_NE(OpenChanged({{L"scoop-time", L"60"}}), nullptr);
    EXPECT_EQ(mScoop->mDigTime, 60);
}

TEST_F(ScoopTest, AStepWithoutScoopsEndsAtOnce) {
    ASSERT_NE(OpenChanged({{L"count", L"0"}}), nullptr);
    // The step must end by itself, since with no scoops there is nothing to press; having made no
    // mistakes still earns no marks.
    EXPECT_TRUE(WaitUntilFinished(1000));
    EXPECT_FALSE(mScoop->mTimedOut);
    EXPECT_EQ(mScoop->GetScore(), 0);
}

TEST_F(ScoopTest, TheScoopIsTakenOnlyWhereItIsSolid) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    // Below the handle, inside the scoop's rectangle but on none of its pixels.
    const Point corner = mScoop->mScoop->GetAbsolutePosition();
    // Eight pixels in from the right edge and four down from the top, so a test on the rectangle
    // alone would wrongly accept the press.
    Scooper().ClickAt({corner.x + mScoop->mScoop->mWidth - 8, corner.y + 4});
    EXPECT_EQ(mScoop->mPhase, Scoop::kWaitingForPress);
    Scooper().ClickAt(CoatingPlayer::FoodOnScoop(mScoop));
    // The same click on solid pixels starts the dig, which shows that the step was ready and the
    // first press failed because of its place.
    EXPECT_EQ(mScoop->mPhase, Scoop::kDigging);
}

TEST_F(ScoopTest, TheDigTheCarryAndTheRoll) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_TRUE(RunUntil([&] { return mScoop->mScoopArrow->mVisible && mScoop->mPhase == 0; }));
    RunUpdates(*mGame, 30);
    ExpectScreen("scoop_waiting");
    const Point press = CoatingPlayer::FoodOnScoop(mScoop);
    MouseMove(*mGame, press.x, press.y);
    RunUpdates(*mGame);
    // Pressed and released by hand rather than with ClickAt, so the picture can be taken 20
    // updates into the dig with the button still down.
    MouseDown(*mGame, press.x, press.y);
    RunUpdates(*mGame, 20);
    ExpectScreen("scoop_digging");
    MouseUp(*mGame, press.x, press.y);
    RunUpdates(*mGame);
    // The scoop can be carried once the dig is over, so the release alone is not enough to go on.
    ASSERT_TRUE(RunUntil([&] { return mScoop->mPhase == Scoop::kCarrying; }));
    Scooper().CarryTo(mScoop, FoodPoint());
    ASSERT_TRUE(RunUntil([&] { return mScoop->mPhase == Scoop::kCircle && FindPath(); }));
    ASSERT_TRUE(Scooper().TraceShownPath(mScoop));
    RunUpdates(*mGame, 60);
    ExpectScreen("scoop_rolling");
}

} // namespace
} // namespace larkmead::test
