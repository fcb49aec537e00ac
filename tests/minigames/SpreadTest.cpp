/*
 * Tests the step in which slices slide in one after another and are covered patch by patch with a
 * topping. The step owns a current SpreadSurface, whose patches start hidden and become visible as
 * the pointer passes over them; progress is the share covered. Patch positions are relative to the
 * surface, so tests add the surface's position before aiming, and wait until it has stopped
 * moving. The last test follows the result on to the pictures handed to the closing step.
 */
#include "minigames/KindFixture.h"

#include "minigames/cutting/Spread.h"
#include "render/Image.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

// Pixels lie row by row, so (5, 2) in an image 100 wide is entry 205. Nothing checks the range;
// callers must stay inside the picture.
uint32_t PixelAt(Image& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x];
}

class SpreadTest : public KindTest {
protected:
    /// Odda's supper, the exam of Brinholm, butters two slices of its bread.
    Spread* OpenDemo() {
        for (const Category& category : CategoryList) {
            for (const Exam& exam : category.exams) {
                if (exam.id == L"brinholm_exam")
                    return mSpread = OpenStep<Spread>(exam.steps.at(3).elements);
            }
        }
        ADD_FAILURE() << "no exam of Brinholm";
        return nullptr;
    }

    // Element 0 is the step and element 1 its topping. The area says where the topping goes,
    // either as a rectangle with dx and dy or as a circle with a radius, in the same coordinates
    // as the slice's x and y.
    Spread* OpenOwn(int count, AttributeMap area) {
        ScriptElements elements{{.attributes = {{L"name", L"spread"},
                                                {L"time", L"3000"},
                                                {L"food", L"bread_slice"},
                                                {L"x", L"300"},
                                                {L"y", L"240"},
                                                {L"count", std::to_wstring(count)}}}};
        area[kTagKey] = L"topping";
        area[L"food"] = L"butter_patch";
        elements.push_back({.attributes = std::move(area)});
        return mSpread = OpenStep<Spread>(std::move(elements));
    }

    // Counts visible patches one by one, as a check on the surface's own mCovered that does not
    // rely on it.
    int Shown() const {
        int shown = 0;
        for (const SpreadItem* patch : mSpread->mSurface->mPatches)
            shown += patch->mVisible ? 1 : 0;
        return shown;
    }

    Spread* mSpread = nullptr;
};

TEST_F(SpreadTest, AGoodPlayerButtersEverySliceForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(mSpread->mCount, 2);
    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_TRUE(RunUntil([&] { return !mSpread->mSurface->IsMoving(); }));
    EXPECT_GT(mSpread->mSurface->mPatches.size(), 20u);
    ExpectScreen("spread_bare");
    Player().PlayWell(mSpread);
    ASSERT_TRUE(mSpread->IsFinished());
    EXPECT_FALSE(mSpread->mTimedOut);
    EXPECT_EQ(mSpread->mProgress, 1);
    EXPECT_EQ(mSpread->GetScore(), 100);
}

TEST_F(SpreadTest, APlayerWhoButtersHalfASliceRunsOutOfTimeForNothing) {
    ASSERT_NE(OpenOwn(1, {{L"x", L"330"}, {L"y", L"265"}, {L"dx", L"140"}, {L"dy", L"115"}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    SpreadSurface* surface = mSpread->mSurface;
    ASSERT_TRUE(RunUntil([&] { return !surface->IsMoving(); }));
    // Only the top half of the slice, quickly: points far apart skip patches between them.
    const Point corner = surface->GetAbsolutePosition();
    std::vector<Point> points;
    for (const SpreadItem* patch : surface->mPatches) {
        // A patch's mY counts from the top of the slice, so the slice's position is added to
        // compare it with the area. The area runs from 265 to 380, and 320 is just above its
        // middle.
        if (patch->mY + surface->mY < 265 + 55)
            points.push_back(
                {corner.x + patch->mX + patch->mWidth / 2, corner.y + patch->mY + patch->mHeight / 2});
    }
    Player().Drag(points, 1000);
    EXPECT_GT(Shown(), 0);
    EXPECT_LT(mSpread->mProgress, 0.66);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_TRUE(mSpread->mTimedOut);
    EXPECT_EQ(mSpread->GetScore(), 0);
}

TEST_F(SpreadTest, APressCoversThePatchesUnderThePointerAndABareSpotIsPointedAtAfterAWhile) {
    ASSERT_NE(OpenOwn(1, {{L"x", L"330"}, {L"y", L"265"}, {L"dx", L"140"}, {L"dy", L"115"}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    SpreadSurface* surface = mSpread->mSurface;
    ASSERT_TRUE(RunUntil([&] { return !surface->IsMoving(); }));
    const SpreadItem* first = surface->mPatches.front();
    const Point corner = surface->GetAbsolutePosition();
    ClickAt({corner.x + first->mX + first->mWidth / 2, corner.y + first->mY + first->mHeight / 2});
    EXPECT_TRUE(first->mVisible) << "a press without movement covers it";
    // The number isn't fixed at 1, because patches may overlap and one press can cover several.
    const int shown = Shown();
    EXPECT_EQ(surface->mCovered, shown);
    EXPECT_NEAR(mSpread->mProgress, static_cast<double>(shown) / surface->mPatches.size(), 1e-9);

    // Stops 5 ticks short of the limit, where no arrow may show yet; the next wait allows 10 more
    // updates, so the arrow has to come close to the limit itself.
    RunUpdates(*mGame, SpreadSurface::kIdleHintTicks - 5);
    EXPECT_EQ(surface->mHintArrow.Get(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return surface->mHintArrow.Get() != nullptr; }, 10));
    // It blinks, beginning unseen.
    RunUpdates(*mGame, 25);
    ExpectScreen("spread_hint");
    // Covering any patch takes the arrow away and starts the count again.
    const SpreadItem* last = surface->mPatches.back();
    ClickAt({corner.x + last->mX + last->mWidth / 2, corner.y + last->mY + last->mHeight / 2});
    EXPECT_EQ(surface->mHintArrow.Get(), nullptr);
    EXPECT_GE(surface->mIdleTicks, 0);
}

TEST_F(SpreadTest, ACircleTakesOnlyTheGridPointsWithinItsRadius) {
    ASSERT_NE(OpenOwn(1, {{L"x", L"400"}, {L"y", L"320"}, {L"radius", L"60"}}), nullptr);
    SpreadSurface* surface = mSpread->mSurface;
    ASSERT_FALSE(surface->mPatches.empty());
    ASSERT_TRUE(RunUntil([&] { return !surface->IsMoving(); }));
    for (const SpreadItem* patch : surface->mPatches) {
        // It is the patch's corner that is measured, not its middle, as the corner is the grid
        // point the circle is tested against. Patches near the rim may therefore reach beyond it.
        const int dx = 400 - (surface->mX + patch->mX);
        const int dy = 320 - (surface->mY + patch->mY);
        EXPECT_LE(dx * dx + dy * dy, 60 * 60);
    }
    const size_t circle = surface->mPatches.size();
    // This square runs from 340 to 460 and from 260 to 380, exactly enclosing the circle of radius
    // 60 around (400, 320).
    ASSERT_NE(OpenOwn(1, {{L"x", L"340"}, {L"y", L"260"}, {L"dx", L"120"}, {L"dy", L"120"}}), nullptr);
    EXPECT_GT(mSpread->mSurface->mPatches.size(), circle) << "the square around it takes its corners too";
}

TEST_F(SpreadTest, APatchIsHitNearItsCentreOnly) {
    LoadEveryImage();
    const SpreadItem patch(100, 100, LookupImage(L"butter_patch"));
    ASSERT_EQ(patch.mWidth, 26);
    // Within w * w / 8 = 84 of the centre (113, 111), squared.
    struct Case {
        int x;
        int y;
        bool hit;
    };
    // At (122, 111) the distance squared is 81, a hit; one pixel further it is 100, a miss.
    // Diagonally, 6 and 6 give 72 and 7 and 7 give 98. The patch's own corner is a miss, although
    // it lies inside its rectangle.
    const Case cases[] = {{113, 111, true}, {122, 111, true},  {123, 111, false}, {113, 102, true},
                          {119, 117, true}, {120, 118, false}, {100, 100, false}};
    for (const Case& c : cases)
        EXPECT_EQ(patch.Contains(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(SpreadTest, NothingToSpreadEndsAtOnceInsteadOfNever) {
    // With a count of 0 no slice ever comes, so the step has to finish by itself within two
    // updates.
    ASSERT_NE(OpenOwn(0, {{L"x", L"330"}, {L"y", L"265"}, {L"dx", L"140"}, {L"dy", L"115"}}), nullptr);
    RunUpdates(*mGame, 2);
    EXPECT_TRUE(mSpread->IsFinished());
    // An area that holds no patch counts as spread.
    ASSERT_NE(OpenOwn(1, {{L"x", L"330"}, {L"y", L"265"}, {L"dx", L"0"}, {L"dy", L"0"}}), nullptr);
    ASSERT_TRUE(WaitUntilFinished(600));
    EXPECT_FALSE(mSpread->mTimedOut);
    EXPECT_EQ(mSpread->GetScore(), 100);
}

TEST_F(SpreadTest, TheServedDishShowsEveryButteredSlice) {
    // The centres of a piece's patches, on the piece.
    const auto patchCentres = [](const SpreadSurface& surface) {
        std::vector<Point> centres;
        for (const SpreadItem* patch : surface.mPatches)
            centres.push_back({patch->mX + patch->mWidth / 2, patch->mY + patch->mHeight / 2});
        return centres;
    };
    // Butter shows on the picture at every patch, where the bare slice looks otherwise. The slice is looked
    // up as the step has loaded it.
    const auto expectButtered = [&](Image& picture, const std::vector<Point>& centres) {
        Image* bare = LookupImage(L"bread_slice");
        ASSERT_NE(bare, nullptr);
        Image& slice = *bare;
        // The same coordinates index both pictures, so their sizes must agree before any pixel is
        // read. A failed ASSERT leaves only this lambda; the test itself goes on.
        ASSERT_EQ(picture.GetWidth(), slice.GetWidth());
        ASSERT_EQ(picture.GetHeight(), slice.GetHeight());
        ASSERT_FALSE(centres.empty());
        for (const Point& centre : centres)
            EXPECT_NE(PixelAt(picture, centre.x, centre.y), PixelAt(slice, centre.x, centre.y))
                << "no butter at " << centre.x << "," << centre.y;
    };

    // Made again only for its picture, as the closing step does when the step before it is gone.
    ASSERT_NE(OpenDemo(), nullptr);
    // No play has taken place: this call alone must show every patch, and it yields one picture
    // even though the step asks for two slices.
    mSpread->PrepareFinishedState();
    EXPECT_EQ(Shown(), static_cast<int>(mSpread->mSurface->mPatches.size()));
    std::vector<Image*> images;
    mSpread->GetResultImages(images);
    ASSERT_EQ(images.size(), 1u);
    expectButtered(*images[0], patchCentres(*mSpread->mSurface));

    // Played to its end: the slices have slid away, and the closing step asks the step for its pictures.
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    std::vector<std::vector<Point>> slices;
    for (int guard = 0; guard < 20 && !mSpread->IsFinished(); ++guard) {
        // Fetched again on each round, as a finished slice goes away and the next is a new
        // surface. There may be none, or a disabled one, in between; the loop then just lets time
        // pass.
        SpreadSurface* surface = mSpread->mSurface.Get();
        if (surface && !surface->mDisabled) {
            // The centres are saved before spreading, since the surface may be gone afterwards and
            // the pictures are compared only at the end.
            slices.push_back(patchCentres(*surface));
            Player().SpreadOver(mSpread);
        } else {
            RunUpdates(*mGame, 5);
        }
    }
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_FALSE(mSpread->mTimedOut);
    EXPECT_EQ(mSpread->mSurface.Get(), nullptr);
    // Emptied so that the picture from the first opening can't be counted among the two expected
    // here.
    images.clear();
    mSpread->GetResultImages(images);
    ASSERT_EQ(images.size(), 2u) << "one picture for each slice";
    ASSERT_EQ(slices.size(), 2u);
    // Pictures and saved centres are paired by index, so the step must return its pictures in the
    // order the slices were buttered.
    for (size_t i = 0; i < images.size(); ++i)
        expectButtered(*images[i], slices[i]);
}

} // namespace
} // namespace larkmead::test
