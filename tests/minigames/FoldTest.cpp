/*
 * Drives the painting and folding step with simulated brush strokes and checks the painted layer,
 * the state the script waits in, and the score. OpenDemo plays a recipe's own step, while
 * OpenPainting builds a short script in which a painting is followed by one stroke to trace.
 * Reaching that stroke is how the tests see that the painting is over or was passed over. Both
 * openers set mFold, which WaitUntilPainting and the tests read, and painting has to have begun
 * before the paint area is asked for.
 */
#include "minigames/KindFixture.h"
#include "minigames/StampPlayers.h"

#include "cooking/Compositing.h"
#include "minigames/cutting/Fold.h"

namespace larkmead::test {
namespace {

class FoldTest : public KindTest {
protected:
    /// The folding step of "Sun Crepes": brush the chocolate on, then fold.
    Fold* OpenDemo() { return mFold = Open<Fold>(L"sun_crepes", 0); }

    /// A crepe to paint with these "marinate" attributes, then one stroke to trace.
    Fold* OpenPainting(std::map<std::wstring, std::wstring> marinate) {
        // The tag is forced, while id and mask are filled in just where the test left them out, so
        // a test can name an object or a mask that does not exist. Brush, tolerance, memory and
        // arrow get no default here: a test that omits one runs the step without it.
        marinate[L"tag"] = L"marinate";
        marinate.try_emplace(L"id", L"crepe");
        marinate.try_emplace(L"mask", L"brush_mask");
        // The order matters, as the script runs from top to bottom: the crepe and the arrow are
        // added before the marinate command refers to them by id, and the trace comes last so that
        // the script stops there after the painting.
        return mFold = OpenStep<Fold>({{.attributes = {{L"name", L"fold"}, {L"time", L"3000"}}},
                                       {.attributes = {{L"tag", L"add"},
                                                       {L"id", L"crepe"},
                                                       {L"image", L"crepe_sauce"},
                                                       {L"x", L"260"},
                                                       {L"y", L"215"}}},
                                       {.attributes = {{L"tag", L"add-arrow"},
                                                       {L"id", L"hint"},
                                                       {L"x", L"300"},
                                                       {L"y", L"305"},
                                                       {L"dx", L"200"},
                                                       {L"dy", L"0"}}},
                                       {.attributes = marinate},
                                       {.attributes = {{L"tag", L"trace"},
                                                       {L"x", L"400"},
                                                       {L"y", L"380"},
                                                       {L"dx", L"0"},
                                                       {L"dy", L"-150"}}}});
    }

    bool WaitUntilPainting() {
        // A finished step also ends the wait, so true means painting or finished; tests that need
        // the painting itself check IsPainting as well.
        return WaitUntilPlaying() && RunUntil([&] { return mFold->IsFinished() || mFold->IsPainting(); });
    }

    StampPlayer Stamper() { return StampPlayer(*mGame); }

    Fold* mFold = nullptr;
};

TEST_F(FoldTest, AGoodPlayerPaintsAndFoldsForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    Stamper().PlayWell(mFold);
    ASSERT_TRUE(mFold->IsFinished());
    EXPECT_FALSE(mFold->mTimedOut);
    EXPECT_DOUBLE_EQ(mFold->mProgress, 1);
    EXPECT_EQ(mFold->GetScore(), 100);
}

TEST_F(FoldTest, APlayerWhoPaintsBesideTheCrepeNeverGetsToFold) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(WaitUntilPainting());
    // The strokes stay in a strip 100 pixels wide that starts 40 pixels right of the crepe. For a
    // crepe from x 260 to 460 that would be 500 to 600. The loop has no count of its own: it drags
    // on until the time limit finishes the step.
    const Rect crepe = StampPlayer::PaintArea(mFold);
    while (!mFold->IsFinished())
        player.Drag(StampPlayer::Zigzag({crepe.x + crepe.width + 40, crepe.y, 100, crepe.height}, 18));
    EXPECT_TRUE(mFold->mTimedOut);
    EXPECT_EQ(mFold->mProgress, 0);
    EXPECT_EQ(mFold->GetScore(), 0);
    EXPECT_NE(mFold->GetObject(L"hint"), nullptr) << "nothing was painted, so the hint stays";
}

TEST_F(FoldTest, NoToleranceFinishesThePaintingAtTheFirstCheckAndTheArrowGoesWithTheFirstPaint) {
    ASSERT_NE(OpenPainting({{L"brush", L"pastry_brush"}, {L"tolerance", L"0"}, {L"arrow", L"hint"}}),
              nullptr);
    ASSERT_TRUE(WaitUntilPainting());
    const Rect crepe = StampPlayer::PaintArea(mFold);
    const Point middle{crepe.x + crepe.width / 2, crepe.y + crepe.height / 2};
    MouseMove(*mGame, middle.x, middle.y);
    MouseDown(*mGame, middle.x, middle.y);
    // One evaluation period holds one check. The first check that finds paint spends itself on
    // removing the arrow, so even with a tolerance of 0 it takes a second one to end the painting.
    RunUpdates(*mGame, Fold::kEvaluationPeriod);
    // The arrow counts as gone if its name was cleared, if the script no longer knows the object,
    // or if the object has no parent. The null test stands before mParent is read, so a missing
    // object is never dereferenced.
    EXPECT_TRUE(mFold->mArrowName.empty() || mFold->GetObject(L"hint") == nullptr ||
                mFold->GetObject(L"hint")->mParent == nullptr)
        << "the arrow has gone";
    EXPECT_TRUE(mFold->IsPainting()) << "the check that removed the arrow ends nothing";
    // The button is still down, so this move carries the same stroke on into the second check.
    MouseMove(*mGame, middle.x + 5, middle.y);
    RunUpdates(*mGame, Fold::kEvaluationPeriod);
    EXPECT_FALSE(mFold->IsPainting());
    EXPECT_EQ(mFold->GetWaitState(), ScriptedMinigame::kWaitForTrace);
    MouseUp(*mGame, middle.x + 5, middle.y);
    RunUpdates(*mGame);
}

TEST_F(FoldTest, APaintingWithoutItsObjectOrMaskIsPassedOverAndNamedOnce) {
    struct Case {
        const wchar_t* id;
        const wchar_t* mask;
        const char* warning;
    };
    // Each case breaks one thing and keeps the other valid, so the warning can be put down to the
    // id or to the mask alone.
    const Case cases[] = {{L"ghost", L"brush_mask", "there is no object \"ghost\" to paint"},
                          {L"crepe", L"no_such_mask", "there is no image \"no_such_mask\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        ASSERT_NE(
            OpenPainting(
                {{L"id", c.id}, {L"mask", c.mask}, {L"brush", L"pastry_brush"}, {L"tolerance", L"0.5"}}),
            nullptr);
        ASSERT_TRUE(WaitUntilPlaying());
        // A painting that cannot start must not hold up the script, so the trace after it has to
        // turn up within 50 without a single brush stroke.
        ASSERT_TRUE(RunUntil([&] { return FindPath() != nullptr || mFold->IsFinished(); }, 50))
            << "the stroke after the painting is offered";
        EXPECT_FALSE(mFold->IsPainting());
        Drag(TracePoints(*FindPath()));
        ASSERT_TRUE(WaitUntilFinished(400));
        EXPECT_FALSE(mFold->mTimedOut);
        const std::string warnings = mLog.Warnings();
        size_t count = 0;
        // Counting the matches shows that the problem is reported once and not again on later
        // updates. The two cases have different texts, so warnings left over from the first would
        // not disturb the count of the second.
        for (size_t at = warnings.find(c.warning); at != std::string::npos;
             at = warnings.find(c.warning, at + 1))
            ++count;
        EXPECT_EQ(count, 1u) << warnings;
    }
}

TEST_F(FoldTest, WithoutABrushPressesAndDragsPaintNothing) {
    // The tolerance of 0.5 keeps an unpainted crepe from passing, so the painting must still be
    // open after the check.
    ASSERT_NE(OpenPainting({{L"tolerance", L"0.5"}}), nullptr);
    ASSERT_TRUE(WaitUntilPainting());
    const Rect crepe = StampPlayer::PaintArea(mFold);
    // The same kind of zigzag over the crepe that would paint it if there were a brush.
    Stamper().Drag(StampPlayer::Zigzag(crepe, 18));
    // One update more than a period, so that a check has surely run before the result is read.
    RunUpdates(*mGame, Fold::kEvaluationPeriod + 1);
    EXPECT_FALSE(mFold->mDirty);
    // An alpha sum of 0 means that not one pixel of the result layer has been touched.
    EXPECT_EQ(compositing::SumAlpha(*mFold->mResult), 0);
    EXPECT_TRUE(mFold->IsPainting());
}

TEST_F(FoldTest, TheBrushTurnsOnlyAfterAsManyAgreeingSamplesAsItsMemory) {
    // Each pair is the memory and the number of upward moves until the brush turns, which is one
    // more than the memory. With memory 3 the direction stays at 3 for three moves and becomes 0
    // on the fourth.
    for (const auto& [memory, moves] : {std::pair{1, 2}, {3, 4}}) {
        SCOPED_TRACE("memory " + std::to_string(memory));
        ASSERT_NE(
            OpenPainting(
                {{L"brush", L"pastry_brush"}, {L"tolerance", L"1"}, {L"memory", std::to_wstring(memory)}}),
            nullptr);
        ASSERT_TRUE(WaitUntilPainting());
        Point at{300, 300};
        MouseMove(*mGame, at.x, at.y);
        MouseDown(*mGame, at.x, at.y);
        RunUpdates(*mGame);
        // Three moves to the right settle the direction at 3 first, so the moves counted below
        // start from a known state.
        for (int i = 0; i < 3; ++i) {
            at.x += 6;
            MouseMove(*mGame, at.x, at.y);
            RunUpdates(*mGame);
        }
        ASSERT_EQ(mFold->mDirection, 3) << "moving right";
        int upMoves = 0;
        // The cap of 10 ends the loop if the brush never turns; the count then fails the
        // comparison below instead of hanging the test.
        while (mFold->mDirection != 0 && upMoves < 10) {
            at.y -= 6;
            MouseMove(*mGame, at.x, at.y);
            RunUpdates(*mGame);
            ++upMoves;
        }
        EXPECT_EQ(upMoves, moves);
        MouseUp(*mGame, at.x, at.y);
        RunUpdates(*mGame);
    }
}

TEST_F(FoldTest, TheSpreadShowsWhereBrushedAndTheCrepeIsFoldedAtTheEnd) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(WaitUntilPainting());
    const Rect crepe = StampPlayer::PaintArea(mFold);
    // Half the width is brushed, which must leave the painting open so that the picture can show
    // both the spread and the bare crepe.
    player.Drag(StampPlayer::Zigzag({crepe.x, crepe.y, crepe.width / 2, crepe.height}, 18));
    RunUpdates(*mGame, Fold::kEvaluationPeriod + 1);
    ASSERT_TRUE(mFold->IsPainting());
    // Three quarters across lies in the unbrushed half, so the pointer does not hide the painted
    // part in the picture.
    MouseMove(*mGame, crepe.x + crepe.width * 3 / 4, crepe.y + crepe.height / 2);
    RunUpdates(*mGame);
    ExpectScreen("fold_painting");
    player.Paint(mFold);
    ASSERT_TRUE(RunUntil([&] { return mFold->GetWaitState() == ScriptedMinigame::kWaitForTrace; }));
    const Path* fold = mFold->mCurrentPath;
    ASSERT_NE(fold, nullptr);
    const Point origin = fold->GetAbsolutePosition();
    // The path's start and end are relative to its own position, so the origin is added to get
    // screen points. A path at (400, 380) running from (0, 0) to (0, -150) would be dragged from
    // (400, 380) to (400, 230).
    player.Drag({{origin.x + fold->mStartX, origin.y + fold->mStartY},
                 {origin.x + fold->mEndX, origin.y + fold->mEndY}});
    DynamicWidget* crepeObject = mFold->GetObject(L"crepe");
    ASSERT_NE(crepeObject, nullptr);
    // The fold shows as a change of image on the same crepe object, not as a new object, so the
    // pointer fetched above stays the one to watch.
    ASSERT_TRUE(RunUntil([&] { return crepeObject->mImage == LookupImage(L"crepe_folded"); }));
    EXPECT_FALSE(mFold->IsFinished()) << "the folded crepe shows a moment before the step ends";
    ExpectScreen("fold_folded");
    EXPECT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mFold->GetScore(), 100);
}

} // namespace
} // namespace larkmead::test
