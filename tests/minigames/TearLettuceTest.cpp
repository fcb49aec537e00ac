/*
 * Checks how lettuce leaves bend about their anchors, when they tear and how a tear is judged. The
 * step keeps its untorn leaves in a list whose last one is in play; a torn leaf is disabled and
 * leaves the list, and its halves fly off and fade. Tests drag with the mouse through LeafPlayer
 * or call Bend() with points of their own, where the last argument is the movement that decides
 * between a gentle tear and a bruise.
 */
#include "minigames/KindFixture.h"

#include "minigames/LeafPlayers.h"
#include "minigames/cutting/TearLettuce.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class TearLettuceTest : public KindTest {
protected:
    /// The first step of "Garden Leaves": four leaves, two on each side.
    TearLettuce* OpenDemo() { return mTear = Open<TearLettuce>(L"garden_leaves", 0); }

    /// A step of the test's own with these leaf elements.
    TearLettuce* OpenLeaves(ScriptElements leaves, const std::wstring& food = L"lettuce") {
        // The step's own attributes must come first, with the leaves behind them. Their order
        // matters to a test, since the last leaf added is the first to be played.
        ScriptElements elements = {{.attributes = {{L"name", L"tear-lettuce"},
                                                   {L"food", food},
                                                   {L"base-x", L"250"},
                                                   {L"base-y", L"250"},
                                                   {L"time", L"500"}}}};
        for (ScriptElement& leaf : leaves)
            elements.push_back(std::move(leaf));
        return mTear = OpenStep<TearLettuce>(std::move(elements));
    }

    // An empty scale leaves the attribute out altogether, which is how a test gets a leaf without
    // one.
    static ScriptElement Leaf(const std::wstring& side, const std::wstring& scale = L"1") {
        ScriptElement leaf{.attributes = {{kTagKey, L"leaf"},
                                          {L"dx", side == L"left" ? L"0" : L"150"},
                                          {L"dy", L"-60"},
                                          {L"side", side}}};
        if (!scale.empty())
            leaf.attributes[L"scale"] = scale;
        return leaf;
    }

    LeafPlayer Leaves() { return LeafPlayer(*mGame); }
    // Needs at least one leaf in the list. After a tear it returns the next leaf, so a test that
    // wants to look at the torn one keeps the pointer from before the drag.
    TearableLettuce* Current() const { return mTear->mLeaves.back(); }

    TearLettuce* mTear = nullptr;
};

TEST_F(TearLettuceTest, GentleTearsTakeEveryLeafForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_EQ(mTear->mLeaves.size(), 4u);
    ASSERT_TRUE(WaitUntilPlaying());
    EXPECT_EQ(Leaves().PlayTear(mTear, 3), 4);
    ASSERT_TRUE(mTear->IsFinished());
    EXPECT_FALSE(mTear->mTimedOut);
    EXPECT_DOUBLE_EQ(mTear->mProgress, 1);
    EXPECT_EQ(mTear->mMistakes, 0);
    EXPECT_EQ(mTear->GetScore(), 100);
}

TEST_F(TearLettuceTest, TearingTooFastBruisesEveryLeafAndTheirHalvesFlyUp) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    TearableLettuce* first = Current();
    // Read before the drag, because the tear sends the halves off. Screen y grows downwards, so
    // flying up means a target with a smaller y.
    const double startY = first->mPieces[0]->GetY();
    Leaves().DragThrough(LeafPlayer::BendPoints(*first, 80, 40));
    ASSERT_TRUE(first->mTornTooFast);
    EXPECT_LT(first->mPieces[0]->mTarget.y, startY - 400);
    // One leaf is already torn, so three of the four are left for the player.
    EXPECT_EQ(Leaves().PlayTear(mTear, 40), 3);
    ASSERT_TRUE(mTear->IsFinished());
    EXPECT_EQ(mTear->mProgress, 0);
    EXPECT_DOUBLE_EQ(mTear->mMistakes, 1);
    EXPECT_EQ(mTear->GetScore(), 0);
}

TEST_F(TearLettuceTest, OnlyAnOutwardBendCountsAndTheTearStopsAtTheAngle) {
    // The left leaf is added last so that it is the one in play.
    ASSERT_NE(OpenLeaves({Leaf(L"right"), Leaf(L"left")}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    TearableLettuce* leaf = Current();
    ASSERT_TRUE(leaf->mLeftSide);
    const Point anchor{leaf->mAnchorX, leaf->mAnchorY};
    const Point onLeaf{anchor.x - 100, anchor.y - 100};
    struct Case {
        const char* what;
        Point from, to;
        double rotation;
    };
    // Seen from the anchor the leaf lies up and left at -135 degrees; outward is towards the left.
    const Point bent{anchor.x - 128, anchor.y - 60};
    const Case cases[] = {
        {"inward, towards the other leaves", onLeaf, {anchor.x - 40, anchor.y - 134}, 0},
        {"outward by 20 degrees", onLeaf, bent, 19.9},
        {"back again: no undoing a bend", bent, onLeaf, 19.9},
    };
    // The rows share one leaf and build on each other: the second leaves it at 19.9 degrees, and
    // the third shows that moving back keeps that bend. In another order the expected angles would
    // be wrong.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        leaf->Bend(c.from, c.to, {c.to.x - c.from.x, c.to.y - c.from.y});
        EXPECT_NEAR(leaf->mRotation, c.rotation, 0.1);
        EXPECT_FALSE(leaf->mDisabled);
    }
    // Far past the angle in one small step: clamped to exactly 45, torn gently.
    leaf->Bend(bent, {anchor.x - 141, anchor.y + 10}, {3, 4});
    // The pointer ends about 4 degrees below the anchor's height, having started 45 above it, so
    // the unclamped bend would be about 49.
    EXPECT_DOUBLE_EQ(leaf->mRotation, 45);
    EXPECT_DOUBLE_EQ(leaf->mPieces[0]->GetRotation(), 45);
    EXPECT_TRUE(leaf->mDisabled);
    EXPECT_FALSE(leaf->mTornTooFast);
    // The hit area turned with it and keeps its right edge at the anchor.
    EXPECT_EQ(leaf->mX + leaf->mWidth, leaf->mAnchorX);

    // This leaf belongs to no step, so its limits are given here: it tears at 45 degrees, and a
    // movement whose squared length exceeds 900 is too fast.
    TearableLettuce right(400, 190, L"lettuce", false, false, 1, 45, 900, -1);
    // Enabled by hand, since no step does it for this leaf. A disabled leaf could make the next
    // check pass for the wrong reason.
    right.SetDisabled(false);
    right.Bend({right.mAnchorX + 100, right.mAnchorY - 100}, {right.mAnchorX + 10, right.mAnchorY - 141},
               {0, 0});
    EXPECT_EQ(right.mRotation, 0) << "a right leaf does not bend to the left";
    right.Bend({right.mAnchorX + 100, right.mAnchorY - 100}, {right.mAnchorX + 141, right.mAnchorY + 10},
               {40, 0});
    // Outward bends of a right leaf count downwards from 0, so the clamp lies at -45 where a left
    // leaf's is at 45.
    EXPECT_DOUBLE_EQ(right.mRotation, -45);
    EXPECT_TRUE(right.mTornTooFast) << "40 squared is more than 900";
}

TEST_F(TearLettuceTest, AnInwardDragByMouseLeavesTheLeafAlone) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    TearableLettuce* leaf = Current();
    std::vector<Point> inward = LeafPlayer::BendPoints(*leaf, -30, -3);
    Leaves().DragThrough(inward);
    EXPECT_EQ(leaf->mRotation, 0);
    EXPECT_EQ(mTear->mLeaves.size(), 4u);
}

TEST_F(TearLettuceTest, OnlyTheFirstTwoLeavesShowAHintArrow) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    std::vector<bool> arrows;
    for (int i = 0; i < 4; ++i) {
        // Fetched anew in each round, because the tear at the end of the round before took that
        // leaf off the list.
        TearableLettuce* leaf = Current();
        arrows.push_back(leaf->mArrowShown);
        if (i == 0)
            ExpectScreen("tear_lettuce_hinted");
        if (i == 1) {
            // Half bent, the gesture held: the leaf leans out over the board.
            const std::vector<Point> points = LeafPlayer::BendPoints(*leaf, 30, 3);
            // The pointer reaches the leaf one update before the button goes down, and each later
            // move gets its own update, so the leaf follows the gesture in small steps.
            MouseMove(*mGame, points.front().x, points.front().y);
            RunUpdates(*mGame);
            MouseDown(*mGame, points.front().x, points.front().y);
            for (const Point& p : points) {
                MouseMove(*mGame, p.x, p.y);
                RunUpdates(*mGame);
            }
            ExpectScreen("tear_lettuce_bent");
            // Letting go half way doesn't tear the leaf. It stays in play, and the drag below
            // finishes it.
            MouseUp(*mGame, points.back().x, points.back().y);
            RunUpdates(*mGame);
        }
        Leaves().DragThrough(LeafPlayer::BendPoints(*leaf, 60, 3));
        ASSERT_TRUE(leaf->mDisabled);
        RunUpdates(*mGame);
    }
    EXPECT_THAT(arrows, testing::ElementsAre(true, true, false, false));
}

TEST_F(TearLettuceTest, TornHalvesFadeAwayAndTakeTheirLeafWithThem) {
    ASSERT_NE(OpenLeaves({Leaf(L"right"), Leaf(L"left")}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    // The leaf is destroyed during this test, so a plain pointer would dangle. The weak reference
    // reads as null once it is gone.
    WeakRef<Widget> leaf = Current();
    DynamicWidget* half = Current()->mPieces[0];
    const double startX = half->GetX();
    Leaves().DragThrough(LeafPlayer::BendPoints(*Current(), 60, 3));
    EXPECT_LT(half->mTarget.x, startX - 900) << "a left leaf's halves fly to the left";
    EXPECT_EQ(mTear->mLeaves.size(), 1u);
    EXPECT_TRUE(RunUntil([&] { return leaf.Get() == nullptr; }));
    // The right leaf is still to be torn, so the step must go on after the first one has vanished.
    EXPECT_FALSE(mTear->IsFinished());
}

TEST_F(TearLettuceTest, AStepWithoutLeavesEndsAtOnce) {
    ASSERT_NE(OpenLeaves({}), nullptr);
    EXPECT_TRUE(mTear->mLeaves.empty());
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("has no \"leaf\" elements"));
    // One update is enough to end the step. Having made no mistakes earns nothing here: the score
    // is 0 without progress.
    RunUpdates(*mGame);
    EXPECT_TRUE(mTear->IsFinished());
    EXPECT_EQ(mTear->GetScore(), 0);
}

TEST_F(TearLettuceTest, ALeafWithoutAScaleHasNoSizeAndTheStepRunsToItsTime) {
    ASSERT_NE(OpenLeaves({Leaf(L"left", L"")}), nullptr);
    ASSERT_EQ(mTear->mLeaves.size(), 1u);
    EXPECT_EQ(Current()->mWidth, 0);
    // A leaf of no width can't be torn, so nothing but the clock ends this step.
    EXPECT_TRUE(WaitUntilFinished());
    EXPECT_TRUE(mTear->mTimedOut);
    EXPECT_EQ(mTear->GetScore(), 0);
}

TEST_F(TearLettuceTest, AFoodWithoutPicturesStillPlaysToItsEnd) {
    ASSERT_NE(OpenLeaves({Leaf(L"left")}, L"plum"), nullptr);
    // No input is given: the leaf has no pictures, and the step only has to open and run to its
    // end with it.
    EXPECT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mTear->GetScore(), 0);
}

} // namespace
} // namespace larkmead::test
