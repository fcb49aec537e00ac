/*
 * Rolls a cutter along the lines of pasta sheets and checks the layout of the lines, the marks
 * left behind the cutter, the count of sheets and the score. The helpers open an exam's own step
 * or one with chosen attributes, and the player then takes the cutter from the side and rolls it
 * line by line. Finishing a line brings the next one, and finishing the lines of a sheet moves the
 * sheet index on. The ravioli variant goes through filling and covering phases before its cutter
 * can be taken.
 */
#include "minigames/KindFixture.h"

#include "minigames/cutting/CutPasta.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Icon.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class CutPastaTest : public KindTest {
protected:
    /// Remo's lunch, the exam of Solmara, cuts two sheets of pasta into ribbons.
    CutPasta* OpenDemo() {
        // Finds the step by the exam's id and the step's name, so the order of exams and steps
        // does not matter. If nothing matches, the null result stops the caller at its ASSERT_NE.
        for (const Category& category : CategoryList) {
            for (const Exam& exam : category.exams) {
                if (exam.id != L"solmara_exam")
                    continue;
                for (const ScriptRecord& step : exam.steps) {
                    if (step.name == L"cut-pasta")
                        return mPasta = OpenStep<CutPasta>(step.elements);
                }
            }
        }
        ADD_FAILURE() << "no exam of Solmara";
        return nullptr;
    }

    CutPasta* OpenOwn(AttributeMap step = {}) {
        AttributeMap attributes{
            {L"name", L"cut-pasta"}, {L"time", L"6000"},        {L"count", L"1"},
            {L"cols", L"1"},         {L"rows", L"1"},           {L"food-x", L"150"},
            {L"food-y", L"170"},     {L"pasta-x", L"60"},       {L"pasta-y", L"50"},
            {L"pasta-dx", L"100"},   {L"pasta-dy", L"100"},     {L"image", L"pasta_sheet"},
            {L"margin-top", L"10"},  {L"margin-bottom", L"10"}, {L"margin-left", L"10"},
            {L"margin-right", L"10"}};
        // Written over the defaults above, so a test names only the attributes it cares about.
        for (auto& [key, value] : step)
            attributes[key] = value;
        return mPasta = OpenStep<CutPasta>({{.attributes = std::move(attributes)}});
    }

    /// The ravioli of Tali's feast, the exam of Kelvoa, with these attributes changed.
    CutRavioli* OpenRavioli(const AttributeMap& changes = {}) {
        for (const Category& category : CategoryList) {
            for (const Exam& exam : category.exams) {
                if (exam.id != L"kelvoa_exam")
                    continue;
                // A copy, so the changes below do not reach the shared CategoryList. Unlike
                // OpenDemo() this goes by position: the fourth step, counted from 0, and at()
                // throws if the exam has fewer.
                ScriptElements elements = exam.steps.at(3).elements;
                for (const auto& [key, value] : changes)
                    elements.front().attributes[key] = value;
                CutRavioli* ravioli = OpenStep<CutRavioli>(std::move(elements));
                // Kept in mPasta as well, because VisibleMarks() reads the cutter through it.
                mPasta = ravioli;
                return ravioli;
            }
        }
        return nullptr;
    }

    /// The marks of the current cutter that show anything.
    int VisibleMarks() const {
        int visible = 0;
        // A mark shows something once its visible bottom lies below its own top. The cutter must
        // exist, so call this only after TakeCutter().
        for (const DynamicWidget* mark : mPasta->mCutter->mLineMarks)
            visible += mark->GetVisibleBottom() > mark->mY ? 1 : 0;
        return visible;
    }

    CutPasta* mPasta = nullptr;
};

TEST_F(CutPastaTest, AGoodPlayerCutsEverySheetAlongItsLinesForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(mPasta->mCount, 2);
    EXPECT_EQ(mPasta->mLines.size(), 5u) << "four lines down and one across";
    EXPECT_FALSE(mPasta->mSideCutter->mVisible) << "not before the sheet has arrived";
    ASSERT_TRUE(Player().TakeCutter(mPasta));
    EXPECT_FALSE(mPasta->mSideCutter->mVisible);
    ASSERT_NE(mPasta->mCutter.Get(), nullptr);
    // Stops in the middle of the first line; PlayWell() then has to carry on from there with the
    // cutter already out.
    Player().Roll(mPasta, 0.5);
    ExpectScreen("cut_pasta_half_a_line");
    Player().PlayWell(mPasta);
    ASSERT_TRUE(mPasta->IsFinished());
    EXPECT_FALSE(mPasta->mTimedOut);
    // The index has moved past both sheets, so it equals the count once the step is done.
    EXPECT_EQ(mPasta->mSheetIndex, 2);
    EXPECT_EQ(mPasta->mProgress, 1);
    EXPECT_EQ(mPasta->GetScore(), 100);
}

TEST_F(CutPastaTest, TheLinesGoRightToLeftDownThenTopToBottomAcross) {
    // A line is start x, start y, end x, end y. The first cut down lies at food-x + pasta-x = 150
    // + 60 = 210 and starts at food-y + margin-top = 170 + 10 = 180. The first cut across lies at
    // 170 + 50 = 220 and starts at 150 + 10 = 160.
    ASSERT_NE(OpenOwn({{L"cols", L"0"}, {L"rows", L"0"}}), nullptr);
    using Line = std::array<int, 4>;
    EXPECT_THAT(mPasta->mLines, testing::ElementsAre(Line{210, 180, 210, 360}, Line{160, 220, 440, 220}))
        << "no columns or rows still give a line each way";
    // One column and one row give two lines each way, pasta-dx and pasta-dy apart: x 210 and 310,
    // y 220 and 320. Lines down are cut from the right, so 310 comes first.
    ASSERT_NE(OpenOwn(), nullptr);
    EXPECT_THAT(mPasta->mLines, testing::ElementsAre(Line{310, 180, 310, 360}, Line{210, 180, 210, 360},
                                                     Line{160, 220, 440, 220}, Line{160, 320, 440, 320}));
}

TEST_F(CutPastaTest, TheCutterRollsOnlyForwardAndTheCutShowsOnlyBehindIt) {
    ASSERT_NE(OpenOwn(), nullptr);
    ASSERT_TRUE(Player().TakeCutter(mPasta));
    PastaCutter* cutter = mPasta->mCutter;
    ASSERT_TRUE(cutter->mVertical);
    EXPECT_EQ(VisibleMarks(), 0) << "nothing is cut yet";
    const Point grip = StepPlayer::CentreOf(cutter);
    const int x = cutter->mX;
    // Down and to the side: it keeps to its line.
    Drag({grip, {grip.x + 40, grip.y + 60}});
    EXPECT_EQ(cutter->mX, x);
    const int y = cutter->mY;
    // The wheel is taken as 20 below the cutter's top, here and in the loop below. The line starts
    // at y 180, so a cutter past y 160 has begun to cut.
    EXPECT_GT(y, mPasta->mLines[0][1] - 20);
    const int shown = VisibleMarks();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, static_cast<int>(cutter->mLineMarks.size()));
    // The marks are placed relative to the sheet, so the sheet's own y is added before they are
    // compared with the cutter.
    for (const DynamicWidget* mark : cutter->mLineMarks)
        EXPECT_LE(mark->GetVisibleBottom() + mPasta->mSheet->mY, y + 20) << "never ahead of the wheel";
    // Back up: it stays.
    const Point now = StepPlayer::CentreOf(cutter);
    Drag({now, {now.x, now.y - 50}});
    EXPECT_EQ(cutter->mY, y);
    EXPECT_EQ(VisibleMarks(), shown);
    // To the end: the line is done and the next one comes.
    Player().Roll(mPasta);
    EXPECT_EQ(mPasta->mLineIndex, 1);
    // The old pointer is only compared here, not read, since the step has moved on to another
    // cutter.
    EXPECT_NE(mPasta->mCutter.Get(), cutter);
}

TEST_F(CutPastaTest, TimeRunningOutOnTheLastSheetScoresHalf) {
    struct Case {
        int count;
        int sheetsCut;
        int score;
    };
    // Half marks come only when a single sheet is left. One of two cut, or none of one, leaves the
    // last sheet and gives 50; one of three leaves two sheets and gives 0.
    const Case cases[] = {{2, 1, 50}, {2, 0, 0}, {1, 0, 50}, {3, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheetsCut << " of " << c.count);
        ASSERT_NE(OpenOwn({{L"count", std::to_string(c.count) == "" ? L"" : std::to_wstring(c.count)},
                           {L"time", L"3000"}}),
                  nullptr);
        for (int sheet = 0; sheet < c.sheetsCut; ++sheet) {
            ASSERT_TRUE(Player().TakeCutter(mPasta));
            // Rolls one line at a time until the sheet counts as cut, and stops as well when there
            // is no cutter left to roll.
            while (mPasta->mSheetIndex == sheet && mPasta->mCutter.Get())
                Player().Roll(mPasta);
        }
        ASSERT_TRUE(WaitUntilFinished());
        EXPECT_TRUE(mPasta->mTimedOut);
        EXPECT_EQ(mPasta->GetScore(), c.score);
    }
}

TEST_F(CutPastaTest, NoSheetsEndTheStepAtOnce) {
    ASSERT_NE(OpenOwn({{L"count", L"0"}}), nullptr);
    RunUpdates(*mGame);
    EXPECT_TRUE(mPasta->IsFinished());
    // Without sheets none is ever made, so code that runs in this case must cope with a null
    // mSheet.
    EXPECT_EQ(mPasta->mSheet, nullptr);
}

TEST_F(CutPastaTest, RavioliAreFilledCoveredAndThenCutBetweenThePackets) {
    CutRavioli* ravioli = OpenRavioli();
    ASSERT_NE(ravioli, nullptr) << "Tali's feast makes ravioli";
    // Four lines one way and three the other enclose 3 * 2 = 6 packets, which matches the six dabs
    // of filling.
    EXPECT_EQ(ravioli->mLines.size(), 4u + 3u);
    EXPECT_EQ(ravioli->mSheet->GetChildren().size(), 6u) << "a dab of filling for each packet";
    // The sheet slides in towards smaller x; this catches it within 10 pixels of its place, with
    // the filling still uncovered.
    ASSERT_TRUE(RunUntil([&] { return ravioli->mSheet->mX < ravioli->mFoodX + 10; }));
    ExpectScreen("cut_ravioli_filled");
    ASSERT_TRUE(RunUntil([&] { return ravioli->mPhase == CutRavioli::kDropping; }));
    EXPECT_FALSE(ravioli->mSideCutter->mVisible) << "not while the top sheet drops";
    ASSERT_TRUE(RunUntil([&] { return ravioli->mPhase == CutRavioli::kRavioliWaiting; }));
    // From here on mSheet is the top sheet, so the cutting that follows works on the packets and
    // not on the sheet that held the filling.
    EXPECT_EQ(ravioli->mSheet, ravioli->mTopSheet) << "the bottom sheet is gone";
    EXPECT_EQ(ravioli->mTopSheet->GetChildren().size(), 6u) << "the packets";
    EXPECT_EQ(ravioli->mTopSheet->GetScaleX(), 1);
    ExpectScreen("cut_ravioli_packets");
    Player().PlayWell(ravioli);
    ASSERT_TRUE(ravioli->IsFinished());
    EXPECT_FALSE(ravioli->mTimedOut);
    EXPECT_EQ(ravioli->GetScore(), 100);
}

TEST_F(CutPastaTest, RavioliPulledBackOrCutHalfwayAreNeverCutAndTheTimeRunsOut) {
    // Two sheets, so that the time runs out before the last one and no half marks come into the
    // score.
    CutRavioli* ravioli = OpenRavioli({{L"count", L"2"}, {L"time", L"2000"}});
    ASSERT_NE(ravioli, nullptr);
    ASSERT_TRUE(Player().TakeCutter(ravioli));
    PastaCutter* cutter = ravioli->mCutter.Get();
    ASSERT_NE(cutter, nullptr);
    const Point start{cutter->mX, cutter->mY};
    const int marks = VisibleMarks();
    // A negative share pulls the cutter back against its direction.
    Player().Roll(ravioli, -0.5);
    EXPECT_EQ(cutter->mX, start.x) << "it rolls only forward";
    EXPECT_EQ(cutter->mY, start.y);
    EXPECT_EQ(VisibleMarks(), marks) << "nothing more is cut";
    Player().Roll(ravioli, 0.5);
    EXPECT_EQ(ravioli->mLineIndex, 0) << "half a line is not a cut";
    EXPECT_EQ(ravioli->mCutter.Get(), cutter);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_TRUE(ravioli->mTimedOut);
    EXPECT_EQ(ravioli->mSheetIndex, 0);
    // Progress ignores the half-cut line.
    EXPECT_EQ(ravioli->mProgress, 0);
    EXPECT_EQ(ravioli->GetScore(), 0);
}

} // namespace
} // namespace larkmead::test
