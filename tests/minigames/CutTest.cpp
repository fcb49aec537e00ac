/*
 * Plays cutting steps, both from recipes and from short scripts written in the tests, and checks
 * knives, cut lines, cursor, progress and score. A script runs until a chop, a slice or a traced
 * line needs the player, and the right press or drag lets it go on. Tests therefore wait for the
 * wait state and for the knife or path to accept input before they act. Slice() and PlayWell()
 * leave that to the player helper, while the tests of wrong or partial moves drag by hand.
 */
#include "minigames/KindFixture.h"

#include "app/Cursor.h"
#include "cooking/RecipeRun.h"
#include "minigames/cutting/Cut.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

// The attributes are taken by value because the tag is added to them before they are moved into
// the element.
ScriptElement Command(const std::wstring& tag, AttributeMap attributes = {}) {
    attributes[kTagKey] = tag;
    return {.attributes = std::move(attributes)};
}

class CutTest : public KindTest {
protected:
    /// A cutting step of the test's own on the demo's board and potato.
    Cut* OpenCommands(std::vector<ScriptElement> commands, const std::wstring& version = L"") {
        // The step's own attributes come first, then the food, then the commands of the test. The
        // food must come before them, since a command can name it, as a slice does with "under".
        ScriptElements elements{
            {.attributes = {{L"name", L"cut"}, {L"time", L"3000"}, {L"version", version}}},
            Command(L"add", {{L"id", L"food"}, {L"image", L"cut_potato"}, {L"x", L"280"}, {L"y", L"250"}})};
        elements.insert(elements.end(), commands.begin(), commands.end());
        return mCut = OpenStep<Cut>(std::move(elements));
    }

    Point KnifeCentre(const Widget* knife) const { return StepPlayer::CentreOf(knife); }
    void Slice() { Player().Slice(mCut); }
    int PlayWell() { return Player().PlayWell(mCut); }

    Cut* mCut = nullptr;
};

TEST_F(CutTest, AGoodPlayerCutsEveryDemoFoodForFullMarks) {
    struct Case {
        const wchar_t* recipe;
        int actions;
    };
    // Potato: two cuts. Carrot: three chops. Tomato: two cuts and a slice that slides away. Mango: two cuts
    // and a slice that leaves its knife in the food.
    for (const Case c :
         {Case{L"harbour_mash", 2}, {L"carrot_coins", 3}, {L"terrace_salad", 3}, {L"mango_fan", 3}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.recipe)));
        ASSERT_NE(mCut = Open<Cut>(c.recipe, 0), nullptr);
        EXPECT_EQ(PlayWell(), c.actions);
        ASSERT_TRUE(mCut->IsFinished());
        EXPECT_FALSE(mCut->mTimedOut);
        EXPECT_EQ(mCut->GetScore(), 100);
    }
}

TEST_F(CutTest, QuickKnifeGradesTheShareOfItsChopsMadeInTime) {
    struct Case {
        int chops;
        int score;
        int grade;
    };
    // Five carrots of three chops each: all of them, or four carrots before the time is up.
    for (const Case c : {Case{15, 100, 10}, {12, 80, 8}}) {
        SCOPED_TRACE(c.chops);
        // On the second round the step of the first is still open, so it is taken out before its
        // run is replaced. On the first round there is no run yet.
        if (Minigame* open = mRun ? mRun->mCurrentMinigame.Get() : nullptr)
            open->RemoveFromParent();
        // The skill test's pictures, as its introduction loads them.
        const Exam& skill = CategoryList.at(0).exams.at(1);
        LoadDynamicImageGroup(skill.id, skill.preloadImages, nullptr);
        // Category 0 and exam 1, the same exam whose pictures were loaded just above. They are
        // loaded before StartStep() puts the step on the screen.
        mRun = std::make_unique<RecipeRun>(0, 1, kExamRun);
        ASSERT_TRUE(mRun->IsSkillTest());
        mRun->StartStep();
        // This step comes from a run and not from Open(), so both pointers are set by hand.
        mMinigame = mCut = dynamic_cast<Cut*>(mRun->mCurrentMinigame.Get());
        ASSERT_NE(mCut, nullptr);
        ASSERT_TRUE(WaitUntilPlaying());
        for (int chop = 0; chop < c.chops; ++chop) {
            // The knife is disabled from a press until its next chop, so a click that came too
            // early would be lost and the count of chops would be wrong.
            ASSERT_TRUE(RunUntil([&] {
                return mCut->GetWaitState() == static_cast<AnimatorWaitState>(Cut::kChopping) &&
                       mCut->mChoppingKnife->mVisible && !mCut->mChoppingKnife->mDisabled;
            })) << "chop "
                << chop;
            ClickAt(KnifeCentre(mCut->mChoppingKnife));
        }
        ASSERT_TRUE(WaitUntilFinished());
        EXPECT_EQ(mCut->mTimedOut, c.chops < 15);
        // Twelve chops of fifteen give 12 / 15 = 80 and grade 8, although the time ran out. An
        // ordinary cutting step that runs out of time at half its cuts scores 0.
        EXPECT_EQ(mCut->GetScore(), c.score);
        EXPECT_EQ(mCut->GetGrade(), c.grade);
    }
}

TEST_F(CutTest, TheKnivesAndTheCutLinesShowWhatToDo) {
    ASSERT_NE(mCut = Open<Cut>(L"carrot_coins", 0), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ClickAt(KnifeCentre(mCut->mChoppingKnife));
    // A few updates after the press, so that the picture shows the stroke under way.
    RunUpdates(*mGame, 3);
    ExpectScreen("cut_chopping");

    ASSERT_NE(mCut = Open<Cut>(L"mango_fan", 0), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ExpectScreen("cut_line");
    // The mango needs two traced cuts before its slice. The path is read afresh for each, and a
    // disabled one is not yet ready to be dragged.
    for (int line = 0; line < 2; ++line) {
        ASSERT_TRUE(RunUntil([&] {
            return mCut->GetWaitState() == ScriptedMinigame::kWaitForTrace && mCut->mCurrentPath &&
                   !mCut->mCurrentPath->mDisabled;
        }));
        Drag(TracePoints(*mCut->mCurrentPath));
    }
    ASSERT_TRUE(RunUntil([&] { return mCut->mSlicingKnife->mSliceState == SlicingKnife::kWaitingForDrag; }));
    ExpectScreen("cut_slicing");
}

TEST_F(CutTest, APlayerWhoDoesOnlyTheFirstCutRunsOutOfTime) {
    ASSERT_NE(mCut = Open<Cut>(L"harbour_mash", 0), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_NE(mCut->mCurrentPath, nullptr);
    Drag(TracePoints(*mCut->mCurrentPath));
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_TRUE(mCut->mTimedOut);
    // One of the two cuts of the potato is done. Time running out still makes the score 0.
    EXPECT_DOUBLE_EQ(mCut->mProgress, 0.5);
    EXPECT_EQ(mCut->GetScore(), 0);
}

TEST_F(CutTest, AChopShowsTheKnifeUprightOrTurnedAndTakesOnePress) {
    // The second chop names no direction and must stand upright, just like the third, which asks
    // for "vertical".
    ASSERT_NE(OpenCommands({Command(L"chop", {{L"x", L"400"}, {L"y", L"240"}, {L"dir", L"horizontal"}}),
                            Command(L"chop", {{L"x", L"340"}, {L"y", L"240"}}),
                            Command(L"chop", {{L"x", L"460"}, {L"y", L"240"}, {L"dir", L"vertical"}})}),
              nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ChoppingKnife* knife = mCut->mChoppingKnife;
    // Turning the knife swaps its width and height. With a picture 40 wide and 120 high, the
    // turned knife is 120 by 40 at (400, 220), and the upright one of the second chop is 40 by 120
    // at (320, 240).
    const int w = knife->mUpImage->GetWidth();
    const int h = knife->mUpImage->GetHeight();
    // Turned: its left edge at x, centred on y.
    EXPECT_EQ(Rect(knife->mX, knife->mY, knife->mWidth, knife->mHeight), Rect(400, 240 - w / 2, h, w));
    ClickAt(KnifeCentre(knife));
    EXPECT_TRUE(knife->mDisabled) << "one press per chop";
    // Pressed again while disabled. If this counted, the script would go past the second chop as
    // well and the checks below would fail.
    ClickAt(KnifeCentre(knife));
    // The stroke resumes the script once: the next chop waits, however long the player waits.
    RunUpdates(*mGame, 100);
    EXPECT_EQ(mCut->GetWaitState(), static_cast<AnimatorWaitState>(Cut::kChopping));
    EXPECT_TRUE(knife->mVisible);
    EXPECT_FALSE(knife->mDisabled);
    EXPECT_EQ(Rect(knife->mX, knife->mY, knife->mWidth, knife->mHeight), Rect(340 - w / 2, 240, w, h))
        << "upright: centred on x, its top at y";
    EXPECT_DOUBLE_EQ(mCut->mProgress, 1.0 / 3) << "one chop done, counted once the script went past it";

    // Only the two chops that are left are counted, not the one made by hand.
    EXPECT_EQ(PlayWell(), 2);
    EXPECT_EQ(mCut->GetScore(), 100);
}

TEST_F(CutTest, ASliceWithAnIdLeavesAKnifeInTheFood) {
    // The pause after the slice keeps the step open, so the knife and its copy can be looked at
    // before it ends.
    ASSERT_NE(
        OpenCommands(
            {Command(
                 L"slice",
                 {{L"x", L"530"}, {L"y", L"300"}, {L"dx", L"-260"}, {L"id", L"knife"}, {L"under", L"food"}}),
             Command(L"pause", {{L"time", L"200"}})}),
        nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    SlicingKnife* knife = mCut->mSlicingKnife;
    EXPECT_TRUE(mCut->IsBelow(knife, mCut->GetObject(L"food"))) << "the knife goes in behind the food";
    // The knife first has to come up to its line; its y is checked only once it waits for the
    // drag.
    ASSERT_TRUE(RunUntil([&] { return knife->mSliceState == SlicingKnife::kWaitingForDrag; }));
    EXPECT_EQ(knife->mY, 300);

    // Backwards or up and down, the knife stays where it is.
    const Point grip = KnifeCentre(knife);
    Drag({grip, {grip.x + 40, grip.y + 60}});
    EXPECT_EQ(knife->mX, 530);
    EXPECT_EQ(knife->mY, 300);

    Slice();
    EXPECT_FALSE(knife->mVisible);
    DynamicWidget* copy = mCut->GetObject(L"knife");
    ASSERT_NE(copy, nullptr) << "the copy is a script object";
    // The copy lies at the end of the slice: 530 - 260 = 270.
    EXPECT_EQ(copy->mX, 270);
    EXPECT_EQ(copy->mY, 300);
    EXPECT_NE(mCut->GetWaitState(), static_cast<AnimatorWaitState>(Cut::kSlicing))
        << "the script goes on at once";
}

TEST_F(CutTest, ASliceWithoutAnIdWaitsForTheKnifeToLeave) {
    ASSERT_NE(OpenCommands({Command(L"slice", {{L"x", L"250"}, {L"y", L"300"}, {L"dx", L"280"}})}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    Slice();
    SlicingKnife* knife = mCut->mSlicingKnife;
    // The slice itself is over, but without an id the script stays in kSlicing until the knife has
    // gone.
    EXPECT_EQ(knife->mSliceState, SlicingKnife::kSlidingAway);
    EXPECT_EQ(mCut->GetWaitState(), static_cast<AnimatorWaitState>(Cut::kSlicing));
    ASSERT_TRUE(WaitUntilFinished(600));
    // The knife has left past the right edge of the step, the way it was slicing.
    EXPECT_GT(knife->mX, mCut->mWidth);
    EXPECT_EQ(mCut->GetScore(), 100);
}

TEST_F(CutTest, ASliceLetGoOfShortOfItsEndShowsTheWayOn) {
    ASSERT_NE(OpenCommands({Command(L"slice", {{L"x", L"250"}, {L"y", L"300"}, {L"dx", L"280"}})}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    SlicingKnife* knife = mCut->mSlicingKnife;
    ASSERT_TRUE(RunUntil([&] { return knife->mSliceState == SlicingKnife::kWaitingForDrag; }));
    EXPECT_EQ(knife->GetNudgeOffset(), 0) << "the arrow rests until the knife is let go of";
    const Point grip = KnifeCentre(knife);
    // Moves 120 of the 280 pixels, so the knife goes back to waiting where it was let go.
    Drag({grip, {grip.x + 60, grip.y}, {grip.x + 120, grip.y}});
    ASSERT_EQ(knife->mSliceState, SlicingKnife::kWaitingForDrag) << "short of the end";
    // The arrow under the knife bounces on, the way the knife goes, for a while; then it rests again.
    double farthest = 0;
    // The arrow bounces, so a single reading could catch it at rest; the largest offset over 40
    // updates shows that it moved.
    for (int update = 0; update < 40; ++update) {
        RunUpdates(*mGame);
        farthest = std::max(farthest, knife->GetNudgeOffset());
    }
    EXPECT_GT(farthest, 10);
    RunUpdates(*mGame, 100);
    EXPECT_EQ(knife->GetNudgeOffset(), 0);
    Slice();
    EXPECT_EQ(knife->mSliceState, SlicingKnife::kSlidingAway) << "the slice goes on from where it was left";
}

TEST_F(CutTest, ASlicingKnifeWithoutSpeedStillComesUpAndGoes) {
    // Changed before the step opens, so that the knife is made with it. With a speed of 0 the
    // knife must still reach its line and leave again, or the script would never end.
    Definition(L"cut")[L"slice-speed"] = L"0";
    ASSERT_NE(OpenCommands({Command(L"slice", {{L"x", L"250"}, {L"y", L"300"}, {L"dx", L"200"}})}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    Slice();
    ASSERT_TRUE(WaitUntilFinished(1500));
    EXPECT_EQ(mCut->GetScore(), 100);
}

TEST_F(CutTest, ATracedCircleCountsAsOneCut) {
    // The first circle names a position and no direction, and the second sets "ccw" to false, so
    // PlayWell() has to trace one each way.
    ASSERT_NE(
        OpenCommands({Command(L"trace-circle", {{L"x", L"400"}, {L"y", L"320"}, {L"position", L"left"}}),
                      Command(L"trace-circle", {{L"x", L"400"}, {L"y", L"320"}, {L"ccw", L"false"}})}),
        nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    const auto* circle = dynamic_cast<const CirclePath*>(mCut->mCurrentPath);
    ASSERT_NE(circle, nullptr);
    // "left" is held as position 1.
    EXPECT_EQ(circle->mPosition, 1);
    EXPECT_TRUE(circle->mCounterClockwise) << "counter-clockwise unless the command says not";
    // Unlike a knife line, a circle can be traced in its own direction only.
    EXPECT_FALSE(mCut->mTwoWayTrace);
    EXPECT_EQ(PlayWell(), 2);
    EXPECT_EQ(mCut->GetScore(), 100);
}

TEST_F(CutTest, ASliceOfNoLengthEndsAtTheFirstDrag) {
    ASSERT_NE(
        OpenCommands({Command(L"slice", {{L"x", L"300"}, {L"y", L"300"}, {L"dx", L"0"}, {L"id", L"k"}})}),
        nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_TRUE(RunUntil([&] { return mCut->mSlicingKnife->mSliceState == SlicingKnife::kWaitingForDrag; }));
    const Point grip = KnifeCentre(mCut->mSlicingKnife);
    // With a dx of 0 there is no distance to cover, so a move of 6 pixels must end the slice. The
    // id makes that visible, as the copy appears only when the slice is done.
    Drag({grip, {grip.x + 6, grip.y}});
    EXPECT_NE(mCut->GetObject(L"k"), nullptr);
}

TEST_F(CutTest, AKnifeLineGoesEitherWayAndHidesTheCursorButATraceDoesNot) {
    // Both lines run from y 230 down to 230 + 170 = 400. The cut may start at either end, the
    // trace only at 230.
    ASSERT_NE(
        OpenCommands({Command(L"cut", {{L"x", L"360"}, {L"y", L"230"}, {L"dx", L"0"}, {L"dy", L"170"}}),
                      Command(L"trace", {{L"x", L"440"}, {L"y", L"230"}, {L"dx", L"0"}, {L"dy", L"170"}})}),
        nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    // The cut, from its far end, with the knife drawn at the pointer instead of the cursor.
    MouseMove(*mGame, 360, 400);
    MouseDown(*mGame, 360, 400);
    RunUpdates(*mGame);
    // Moved in steps of 5 with an update after each, so the path can follow the pointer. The drag
    // stops at y 300 with the button still down, because the knife stands in for the cursor only
    // until the release.
    for (int y = 395; y >= 300; y -= 5) {
        MouseMove(*mGame, 360, y);
        RunUpdates(*mGame);
    }
    EXPECT_TRUE(mCut->mKnifeCut);
    EXPECT_EQ(gApp->GetCursor(), kCursorNone);
    EXPECT_EQ(mCut->GetNewestMousePoint(), (Point{360, 300})) << "the knife is drawn at the pointer";
    ExpectScreen("cut_knife_at_the_pointer");
    // The pointer went straight up, so the trail has no sideways part and its y is negative.
    EXPECT_EQ(mCut->GetMouseTrailDelta().x, 0);
    EXPECT_LT(mCut->GetMouseTrailDelta().y, 0) << "and turned along the cut";
    for (int y = 300; y >= 230; y -= 5) {
        MouseMove(*mGame, 360, y);
        RunUpdates(*mGame);
    }
    MouseUp(*mGame, 360, 230);
    RunUpdates(*mGame);
    EXPECT_EQ(gApp->GetCursor(), kCursorPointer) << "a release brings the arrow back";
    // Both commands wait in kWaitForTrace, so mKnifeCut being false is what tells the trace from
    // the cut before it.
    ASSERT_TRUE(RunUntil(
        [&] { return mCut->GetWaitState() == ScriptedMinigame::kWaitForTrace && !mCut->mKnifeCut; }));
    EXPECT_DOUBLE_EQ(mCut->mProgress, 0.5);

    // The trace only from its start.
    Drag({{440, 400}, {440, 230}});
    // A drag from the far end leaves the trace waiting, where the same move would have finished a
    // cut.
    EXPECT_EQ(mCut->GetWaitState(), ScriptedMinigame::kWaitForTrace);
    EXPECT_NE(gApp->GetCursor(), kCursorNone);
    Drag({{440, 230}, {440, 400}});
    ASSERT_TRUE(WaitUntilFinished(300));
    EXPECT_EQ(mCut->GetScore(), 100);
}

} // namespace
} // namespace larkmead::test
