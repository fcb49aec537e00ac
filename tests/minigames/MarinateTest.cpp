/*
 * Opens basting steps, strokes sauce onto them with mouse messages and reads the outcome from the
 * step's own fields. An opener comes first in each test, since it fills the pointer that the
 * coverage helper reads. Tests that send their own strokes then wait for play to begin and for a
 * piece to arrive before they press. Updates run between the messages move the game on.
 */
#include "minigames/KindFixture.h"
#include "minigames/StampPlayers.h"

#include "cooking/Compositing.h"
#include "minigames/cutting/Marinate.h"

namespace larkmead::test {
namespace {

class MarinateTest : public KindTest {
protected:
    /// The basting step of "Island Ribs": two racks of ribs.
    Marinate* OpenDemo() { return mMarinate = Open<Marinate>(L"island_ribs", 0); }

    // Starts from a complete step and lets the caller's attributes replace or extend it, so a test
    // names only what it varies: a count of 0 leaves the sauce and the offsets as they are.
    Marinate* OpenWith(std::map<std::wstring, std::wstring> attributes) {
        std::map<std::wstring, std::wstring> step = {
            {L"name", L"marinate"}, {L"time", L"3000"},        {L"count", L"2"},
            {L"base", L"ribs"},     {L"sauce", L"ribs_sauce"}, {L"base-x", L"250"},
            {L"base-y", L"215"},    {L"layer-dx", L"10"},      {L"layer-dy", L"10"}};
        // Assignment overwrites a default of the same name; insert would keep the default and drop
        // the caller's value.
        for (auto& [name, value] : attributes)
            step[name] = value;
        return mMarinate = OpenStep<Marinate>({{.attributes = step}});
    }

    StampPlayer Stamper() { return StampPlayer(*mGame); }

    /// How much is basted at a point of the sauce.
    int CoverageAt(int x, int y) const {
        const Image& coverage = *mMarinate->mCoverage;
        // The low byte falls as sauce goes on, so 255 reads as 0, bare, and 0 as 255, fully
        // basted. The point must lie inside the image: an x past the width would read from the
        // next row.
        return 255 - static_cast<int>(mMarinate->mCoverage->GetBits()[y * coverage.GetWidth() + x] & 0xFF);
    }

    Marinate* mMarinate = nullptr;
};

TEST_F(MarinateTest, AGoodPlayerBastesEveryPieceForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    Stamper().PlayWell(mMarinate);
    ASSERT_TRUE(mMarinate->IsFinished());
    EXPECT_FALSE(mMarinate->mTimedOut);
    EXPECT_DOUBLE_EQ(mMarinate->mProgress, 1);
    EXPECT_EQ(mMarinate->GetScore(), 100);
}

TEST_F(MarinateTest, APlayerWhoOnlyDabsOneEndRunsOutOfTime) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mMarinate));
    ASSERT_TRUE(player.WaitForPiece(mMarinate));
    const Rect sauce = StampPlayer::SauceArea(mMarinate);
    // The loop ends by the step's own clock: the updates that pass during the drags use up its
    // time.
    while (!mMarinate->IsFinished())
        player.Drag({{sauce.x + 20, sauce.y + 20}, {sauce.x + 20, sauce.y + sauce.height - 20}});
    EXPECT_TRUE(mMarinate->mTimedOut);
    EXPECT_EQ(mMarinate->mProgress, 0);
    EXPECT_EQ(mMarinate->GetScore(), 0);
}

TEST_F(MarinateTest, AFastStrokeLeavesStampsEveryFewPixelsButAtMostFiftyPerMove) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mMarinate));
    ASSERT_TRUE(player.WaitForPiece(mMarinate));
    const Rect sauce = StampPlayer::SauceArea(mMarinate);
    const int half = mMarinate->mMask->GetWidth() / 2;
    const int y = 75;
    // One move of 270 pixels: 50 stamps 4 pixels apart reach 196, then one more at the end.
    MouseMove(*mGame, sauce.x + half, sauce.y + y);
    RunUpdates(*mGame);
    MouseDown(*mGame, sauce.x + half, sauce.y + y);
    RunUpdates(*mGame);
    // Sent as one message and not through MousePlayer's Drag, whose default moves of 6 pixels are
    // too short to reach the limit of 50 stamps.
    MouseMove(*mGame, sauce.x + half + 270, sauce.y + y);
    RunUpdates(*mGame);
    // The stamp that begins at 196 must still cover 240 but not 255, so these points depend on the
    // mask's width.
    for (const int x : {10, 100, 196, 240})
        EXPECT_GT(CoverageAt(x, y), 0) << x;
    EXPECT_EQ(CoverageAt(255, y), 0) << "the gap before the end of the move";
    EXPECT_GT(CoverageAt(275, y), 0) << "the end of the move";
    MouseUp(*mGame, sauce.x + half + 270, sauce.y + y);
    RunUpdates(*mGame);
}

TEST_F(MarinateTest, TheStepsShareWinsOverTheDefinitions) {
    ASSERT_NE(OpenWith({{L"max-target", L"0.25"}}), nullptr);
    const double total = static_cast<double>(compositing::SumAlpha(*mMarinate->mSauceImage));
    EXPECT_NEAR(mMarinate->mTarget, 0.25 * total, 1);
    // The sum taken from the first step still serves here, as both steps use the same default
    // sauce.
    ASSERT_NE(OpenWith({}), nullptr);
    EXPECT_NEAR(mMarinate->mTarget, 0.8 * total, 1) << "the definition's share";
}

TEST_F(MarinateTest, TheBasterTurnsOnlyWhenTheStrokeTurnsMoreThanAnEighthBeyondItsQuarter) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mMarinate));
    ASSERT_TRUE(player.WaitForPiece(mMarinate));
    Point at{300, 300};
    MouseMove(*mGame, at.x, at.y);
    MouseDown(*mGame, at.x, at.y);
    RunUpdates(*mGame);
    EXPECT_EQ(mMarinate->mBasterFrame, Marinate::kNeutralFrame);
    struct Move {
        int dx, dy;
        int frame;
    };
    // Right, a little up from right (stays), up (turns), left, down.
    for (const Move& move :
         {Move{10, 0, 3}, Move{9, -5, 3}, Move{0, -10, 0}, Move{-10, 0, 1}, Move{0, 10, 2}}) {
        for (int i = 0; i < 3; ++i) {
            // The moves add up, since the pointer is never put back. Y grows downwards, so (9, -5)
            // points about 29 degrees above right and keeps frame 3, while (0, -10) is a full
            // quarter away and turns it to 0.
            at = {at.x + move.dx, at.y + move.dy};
            MouseMove(*mGame, at.x, at.y);
            RunUpdates(*mGame);
        }
        EXPECT_EQ(mMarinate->mBasterFrame, move.frame) << move.dx << ", " << move.dy;
    }
    ExpectScreen("marinate");
    MouseUp(*mGame, at.x, at.y);
    RunUpdates(*mGame);
}

TEST_F(MarinateTest, NoPiecesOrNoSauceEndTheStepAtOnceWithNothingCounted) {
    for (const auto& attributes : std::vector<std::map<std::wstring, std::wstring>>{
             {{L"count", L"0"}}, {{L"sauce", L"no_such_sauce"}}}) {
        ASSERT_NE(OpenWith(attributes), nullptr);
        // The short limit matters: a step that merely ran out its time of 3000 would end as well,
        // but not this soon.
        ASSERT_TRUE(WaitUntilFinished(5));
        EXPECT_FALSE(mMarinate->mTimedOut);
        EXPECT_EQ(mMarinate->GetScore(), 0);
        EXPECT_EQ(mMarinate->mPiece, nullptr);
        // Made again as the run makes it: it has ended before any update.
        const std::unique_ptr<Minigame> made = mRun->CreateMinigame();
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->IsFinished());
    }
}

} // namespace
} // namespace larkmead::test
