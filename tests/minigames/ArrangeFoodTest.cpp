/*
 * Checks the platter step, where pieces are dragged from a source column onto a plate and the
 * score depends on how many kinds lie there. Taking a piece from the column leaves a fresh copy as
 * the new source, so the tests read the source list anew instead of keeping old pointers. A piece
 * counts while it lies wholly on the plate and is thrown away when dropped elsewhere. A
 * PickingPlayer does the dragging, and the tests then compare the counts per kind, the total
 * placed and the score.
 */
#include "minigames/KindFixture.h"
#include "minigames/PickingPlayers.h"

#include "minigames/ingredients/ArrangeFood.h"
#include "render/Image.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class ArrangeFoodTest : public KindTest {
protected:
    /// The platter of "Terrace Platter": cheese, tomato and grapes.
    ArrangeFood* OpenDemo() { return mGame_ = Open<ArrangeFood>(L"terrace_platter", 1); }

    /// A step of the test's own with these kinds of piece.
    ArrangeFood* OpenKinds(const std::vector<std::wstring>& foods) {
        // The first element names the step and each further one adds a kind, so a kind's index in
        // the counts follows the order of the foods given here.
        ScriptElements elements = {Element({{L"name", L"arrange-food"}})};
        for (const std::wstring& food : foods)
            elements.push_back(Element({{L"tag", L"param"}, {L"food", food}}));
        return mGame_ = OpenStep<ArrangeFood>(std::move(elements));
    }

    PickingPlayer Picker() { return PickingPlayer(*mGame); }

    /// Pieces out of the source column, on the plate or not.
    int PiecesOut() const {
        // A thrown-away piece can remain among the children until it is removed, so those pending
        // removal are skipped. Pieces still in the column are not taken and add 0.
        int out = 0;
        for (Widget* child : mGame_->GetChildren()) {
            if (auto* piece = dynamic_cast<ArrangeableFood*>(child); piece && !piece->mPendingRemoval)
                out += piece->mTaken;
        }
        return out;
    }

    // The step under test, whereas mGame is the app it runs in. Every opening replaces it, so a
    // pointer to an earlier step must not be kept.
    ArrangeFood* mGame_ = nullptr;
};

TEST_F(ArrangeFoodTest, AGoodPlayerLaysEveryKindOnThePlatterForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_LT(mGame_->mTimeLeft, 0) << "no clock";
    ASSERT_EQ(mGame_->mSources.size(), 3u);
    // The column: centred on 720, each piece overlapping the one above by 5 pixels.
    const ArrangeableFood* first = mGame_->mSources[0].Get();
    const ArrangeableFood* second = mGame_->mSources[1].Get();
    EXPECT_EQ(first->mY, 135);
    EXPECT_EQ(first->mX + first->mWidth / 2, 720);
    EXPECT_EQ(second->mY, 135 + first->mHeight - 5);

    PickingPlayer picker = Picker();
    ASSERT_TRUE(picker.WaitUntilPlaying(mGame_));
    // A fatal assertion leaves only the function it stands in, so the macro is needed to stop this
    // test as well when laying out fails.
    for (int kind = 0; kind < 3; ++kind)
        ASSERT_NO_FATAL_FAILURE(picker.LayOut(mGame_, kind, PickingPlayer::PlaceFor(kind)));
    EXPECT_THAT(mGame_->mCounts, testing::ElementsAre(1, 1, 1));
    EXPECT_EQ(mGame_->mPlaced, 3);
    for (const WeakRef<ArrangeableFood>& source : mGame_->mSources)
        EXPECT_FALSE(source->mTaken) << "a fresh piece stands in the column";
    ExpectScreen("arrange_laid_out");
    picker.PressDone(mGame_);
    EXPECT_TRUE(mGame_->IsFinished());
    EXPECT_EQ(mGame_->GetScore(), 100);
    EXPECT_EQ(mGame_->GetTimeBonus(), 0);
}

TEST_F(ArrangeFoodTest, APlayerWhoLaysOutOneKindOfThreeScoresNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    Picker().PlayArrangeFood(mGame_, false);
    EXPECT_THAT(mGame_->mCounts, testing::ElementsAre(1, 0, 0));
    EXPECT_EQ(mGame_->GetScore(), 0);
}

TEST_F(ArrangeFoodTest, TheScoreCountsTheKindsOnThePlate) {
    struct Case {
        int kinds;
        int laid;
        int score;
    };
    const std::vector<std::wstring> foods = {L"cheese", L"tomato", L"grape"};
    // One missing kind costs 50 points and two cost 100, whether the step has two kinds or three.
    // An empty plate scores 0 even when only one kind is missing, as the last case shows.
    for (const Case c : {Case{3, 3, 100}, Case{3, 2, 50}, Case{3, 1, 0}, Case{2, 2, 100}, Case{2, 1, 50},
                         Case{1, 1, 100}, Case{1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.laid << " of " << c.kinds);
        ASSERT_NE(OpenKinds({foods.begin(), foods.begin() + c.kinds}), nullptr);
        PickingPlayer picker = Picker();
        ASSERT_TRUE(picker.WaitUntilPlaying(mGame_));
        for (int kind = 0; kind < c.laid; ++kind) {
            // Two of the first kind, to show that a kind counts once.
            ASSERT_NO_FATAL_FAILURE(picker.LayOut(mGame_, kind, PickingPlayer::PlaceFor(kind)));
            // In the case of one laid out of two, the counts become 2 and 0. Counting pieces would
            // give 100 there, while counting kinds gives the expected 50.
            if (kind == 0) {
                ASSERT_NO_FATAL_FAILURE(picker.LayOut(mGame_, kind, PickingPlayer::PlaceFor(5)));
            }
        }
        picker.PressDone(mGame_);
        EXPECT_TRUE(mGame_->IsFinished());
        EXPECT_EQ(mGame_->GetScore(), c.score);
    }
}

TEST_F(ArrangeFoodTest, APieceLetGoOffThePlateIsThrownAway) {
    ASSERT_NE(OpenDemo(), nullptr);
    PickingPlayer picker = Picker();
    ASSERT_TRUE(picker.WaitUntilPlaying(mGame_));
    // Pressed and let go where it stands, in the column: thrown away, and the copy is the source now.
    const WeakRef<ArrangeableFood> original = mGame_->mSources[1];
    picker.ClickAt(MousePlayer::CentreOf(original.Get()));
    RunUpdates(*mGame);
    // Passes if the piece is already destroyed, which empties the weak reference, or if it is only
    // marked for removal.
    EXPECT_FALSE(original && !original->mPendingRemoval);
    ASSERT_NE(mGame_->mSources[1].Get(), nullptr);
    EXPECT_FALSE(mGame_->mSources[1]->mTaken);
    EXPECT_THAT(mGame_->mCounts, testing::ElementsAre(0, 0, 0));
    EXPECT_EQ(mGame_->mPlaced, 0);

    // Laid on the plate, then picked up again and dropped beside it.
    ASSERT_NO_FATAL_FAILURE(picker.LayOut(mGame_, 0, PickingPlayer::PlaceFor(0)));
    ASSERT_EQ(mGame_->mCounts[0], 1);
    // Only one piece is out at this point, so the search can find no other.
    ArrangeableFood* laid = nullptr;
    for (Widget* child : mGame_->GetChildren()) {
        if (auto* piece = dynamic_cast<ArrangeableFood*>(child); piece && piece->mTaken)
            laid = piece;
    }
    ASSERT_NE(laid, nullptr);
    picker.Drag({MousePlayer::CentreOf(laid), {MousePlayer::CentreOf(laid).x + 60, 300}});
    EXPECT_EQ(mGame_->mCounts[0], 1) << "moved about on the plate";
    // This drop point is left of the plate, so the piece loses its count. The drag before it ended
    // on the plate and left the count at 1.
    picker.Drag({MousePlayer::CentreOf(laid), {80, 300}});
    EXPECT_EQ(mGame_->mCounts[0], 0);
    EXPECT_EQ(PiecesOut(), 0);
}

TEST_F(ArrangeFoodTest, TheSourcesLockWhileTheMostPiecesAllowedAreOut) {
    // Set before the step opens, so that it opens with the limit of five.
    Definition(L"arrange-food")[L"max-food"] = L"5";
    ASSERT_NE(OpenDemo(), nullptr);
    PickingPlayer picker = Picker();
    ASSERT_TRUE(picker.WaitUntilPlaying(mGame_));
    for (int i = 0; i < 5; ++i)
        ASSERT_NO_FATAL_FAILURE(picker.LayOut(mGame_, i % 3, PickingPlayer::PlaceFor(i)));
    // The limit concerns pieces, not kinds: the kinds laid are 0, 1, 2, 0, 1, which makes five
    // pieces of three kinds.
    EXPECT_EQ(mGame_->mPlaced, 5);
    for (const WeakRef<ArrangeableFood>& source : mGame_->mSources)
        EXPECT_TRUE(source->mDisabled);
    picker.ClickAt(MousePlayer::CentreOf(mGame_->mSources[0].Get()));
    EXPECT_EQ(mGame_->mPlaced, 5) << "a locked source takes no press";

    // Any laid piece will do here, and the loop keeps the last one it meets.
    ArrangeableFood* laid = nullptr;
    for (Widget* child : mGame_->GetChildren()) {
        if (auto* piece = dynamic_cast<ArrangeableFood*>(child); piece && piece->mTaken)
            laid = piece;
    }
    ASSERT_NE(laid, nullptr);
    picker.Drag({MousePlayer::CentreOf(laid), {80, 300}});
    // Throwing one away brings the total below the limit, which must unlock every source, not just
    // the one of the same kind.
    EXPECT_EQ(mGame_->mPlaced, 4);
    for (const WeakRef<ArrangeableFood>& source : mGame_->mSources)
        EXPECT_FALSE(source->mDisabled);
}

TEST_F(ArrangeFoodTest, APieceOverTheEdgeOfThePlateByOnePixelIsOffIt) {
    ASSERT_NE(OpenDemo(), nullptr);
    const Rect plate = ArrangeFood::kPlateArea;
    struct Case {
        Rect piece;
        bool off;
    };
    // A piece may touch the edge but not cross it. One 50 pixels wide placed 50 before the right
    // edge ends exactly there and is on the plate; placed 49 before, it sticks out by one pixel
    // and is off.
    for (const Case c :
         {Case{{plate.x, plate.y, 50, 50}, false},
          Case{{plate.x + plate.width - 50, plate.y + plate.height - 50, 50, 50}, false},
          Case{{plate.x - 1, plate.y + 10, 50, 50}, true}, Case{{plate.x + 10, plate.y - 1, 50, 50}, true},
          Case{{plate.x + plate.width - 49, plate.y + 10, 50, 50}, true},
          Case{{plate.x + 10, plate.y + plate.height - 49, 50, 50}, true}, Case{{0, 0, 50, 50}, true}}) {
        EXPECT_EQ(mGame_->IsOffPlate(c.piece), c.off) << c.piece.x << "," << c.piece.y;
    }
}

TEST_F(ArrangeFoodTest, ThePictureForTheServingIsThePlateAreaWithoutTheBackground) {
    ASSERT_NE(OpenDemo(), nullptr);
    PickingPlayer picker = Picker();
    ASSERT_TRUE(picker.WaitUntilPlaying(mGame_));
    ASSERT_NO_FATAL_FAILURE(picker.LayOut(mGame_, 0, PickingPlayer::PlaceFor(0)));
    picker.PressDone(mGame_);
    std::vector<Image*> images;
    mGame_->GetResultImages(images);
    ASSERT_EQ(images.size(), 1u);
    Image& picture = *images[0];
    ASSERT_EQ(picture.GetWidth(), 442);
    ASSERT_EQ(picture.GetHeight(), 315);
    // Pixels are stored row by row with alpha in the top byte. The fixed row length of 442 holds
    // because the width was asserted above.
    const auto alpha = [&](int x, int y) { return picture.GetPixels()[y * 442 + x] >> 24; };
    // Half of 442 by 315 is (221, 157), the middle of the plate, where the single piece was laid.
    // The corner point at (20, 20) is clear of it and so must be fully transparent.
    EXPECT_EQ(alpha(221, 157), 0xFFu) << "the piece in the middle";
    EXPECT_EQ(alpha(20, 20), 0u) << "no table, no platter";
    // The flag must be down again once the picture has been made.
    EXPECT_FALSE(mGame_->mRenderingResult);
}

} // namespace
} // namespace larkmead::test
