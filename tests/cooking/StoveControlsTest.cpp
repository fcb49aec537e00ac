/*
 * Checks the burner's flame and sound loops, and the heat slider with its blinking hint. The
 * burner is used on its own: a level is set, it is updated by hand, and the drawn colour or the
 * playing loops are read. The slider is mostly put into the app, so that mouse events and updates
 * reach it, and is judged by its value, its marker picture and rendered pixels. The distinct
 * colours given to flames, marker and arrow let a single pixel tell what was drawn.
 */
#include "cooking/StoveControls.h"

#include "cooking/KitchenFixture.h"
#include "cooking/Minigame.h"

namespace larkmead::test {
namespace {

class StoveTest : public KitchenTest {
protected:
    StoveTest() {
        // Rows high, medium and low; two flickers each.
        AddCells(L"burner_fire", 10, 10, 2,
                 {kRedPixel, kBluePixel, kGreenCell, kWhiteCell, kYellowCell, kCyanCell});
        AddSolidImage(L"heatslider", 221, 30, kBluePixel);
        mMarker = AddSolidImage(L"heatslider_marker", 20, 30, kWhiteCell);
        mHighlight = AddSolidImage(L"heatslider_markerhighlight", 20, 30, kYellowCell);
    }

    /// The burner drawn on black, at its own place in a 10 by 10 picture.
    uint32_t FlameColour(Burner& burner) {
        const auto picture = SolidImage(10, 10, kBlackPixel);
        Graphics g(picture.get());
        burner.Draw(&g);
        return PixelAt(*picture, 5, 5);
    }

    Image* mMarker;
    Image* mHighlight;
};

TEST_F(StoveTest, FlameShowsItsLevelAndFlickersEvery15Updates) {
    Burner burner(0, 0);
    EXPECT_EQ(FlameColour(burner), kBlackPixel) << "off";
    for (const auto& [level, first, second] :
         {std::tuple{3, kRedPixel, kBluePixel}, {2, kGreenCell, kWhiteCell}, {1, kYellowCell, kCyanCell}}) {
        burner.SetHeatLevel(level);
        // The levels before have run the timer on; starting from 0 puts the first flicker picture
        // at entry 0.
        burner.mFlameTimer = 0;
        std::vector<uint32_t> seen;
        // The colour is taken before the update, so entry 0 is the state right after the level was
        // set. Entries 0 to 14 show one picture, 15 to 29 the other, and entry 30 the first again.
        for (int update = 0; update < 31; ++update, burner.Update())
            seen.push_back(FlameColour(burner));
        EXPECT_EQ(std::count(seen.begin(), seen.begin() + 15, first), 15) << level;
        EXPECT_EQ(std::count(seen.begin() + 15, seen.begin() + 30, second), 15) << level;
        EXPECT_EQ(seen[30], first) << level;
    }
    burner.SetHeatLevel(0);
    EXPECT_EQ(FlameColour(burner), kBlackPixel);
}

TEST_F(StoveTest, EachLevelKeepsOneLoopOfItsOwn) {
    const int low = AddSound(L"stovetoplow"), medium = AddSound(L"stovetopmed"),
              high = AddSound(L"stovetophigh");
    const auto loops = [&] {
        return std::tuple(CountPlaying(low), CountPlaying(medium), CountPlaying(high));
    };
    Burner burner(0, 0);
    burner.SetHeatLevel(2);
    // Setting the same level again must not start a second loop on top of the first.
    burner.SetHeatLevel(2);
    EXPECT_EQ(loops(), std::tuple(0, 1, 0));
    burner.SetHeatLevel(0);
    EXPECT_EQ(loops(), std::tuple(0, 0, 0));
    burner.SetHeatLevel(3);
    EXPECT_EQ(loops(), std::tuple(0, 0, 1));
    burner.SetHeatLevel(1);
    EXPECT_EQ(loops(), std::tuple(1, 0, 0));
    // A level no stove has neither draws nor plays, and the one before it stops.
    burner.SetHeatLevel(4);
    EXPECT_EQ(loops(), std::tuple(0, 0, 0));
    EXPECT_EQ(FlameColour(burner), kBlackPixel);
}

TEST_F(StoveTest, SplitsOfTheValueBelongToTheLowerLevel) {
    HeatSlider slider(20, 460, nullptr);
    EXPECT_EQ(Rect(slider.mX, slider.mY, slider.mWidth, slider.mHeight), Rect(20, 460, 200, 30));
    // The splits lie at 0.08, 0.394 and 0.715. A value exactly on one keeps the lower level, and
    // the least bit more gives the next.
    for (const auto& [value, level] : {std::pair{0.0, 0},
                                       {0.08, 0},
                                       {0.0801, 1},
                                       {0.394, 1},
                                       {0.3941, 2},
                                       {0.715, 2},
                                       {0.7151, 3},
                                       {1.0, 3}}) {
        slider.SetValue(value);
        EXPECT_EQ(slider.GetHeatLevel(), level) << value;
    }
}

// Being a widget as well as a listener, it can hold the slider as a child and note the values it
// reports.
struct HeatListener : Widget, SliderListener {
    void OnSliderValue(int, double value) override { values.push_back(value); }
    std::vector<double> values;
};

TEST_F(StoveTest, OnlyADragOfTheMarkerMovesTheHeatAndEndsTheHint) {
    auto panel = Add(new HeatListener);
    panel->Resize(0, 0, 800, 600);
    auto* slider = new HeatSlider(20, 460, panel);
    panel->AddWidget(slider);
    slider->SetHintShown(true);
    // The highlight is put on by an update, not by SetHintShown itself.
    Tick();
    EXPECT_EQ(slider->mThumbImage, mHighlight);

    // Beside the marker, on the track: nothing moves and the hint stays.
    Click(mApp, 150, 470);
    EXPECT_EQ(slider->mValue, 0);
    EXPECT_TRUE(slider->mHintShown);

    // The marker's travel is 180 pixels: from its left third to x 110 is half of it.
    MouseDown(mApp, 25, 470);
    EXPECT_FALSE(slider->mHintShown);
    EXPECT_EQ(slider->mThumbImage, mMarker);
    MouseMove(mApp, 115, 470);
    MouseUp(mApp, 115, 470);
    EXPECT_DOUBLE_EQ(slider->mValue, 0.5);
    EXPECT_EQ(slider->GetHeatLevel(), 2);
    EXPECT_FALSE(panel->values.empty());

    // A blink still running would show the highlight at this point, as it does in updates 81 to
    // 120.
    Tick(100);
    EXPECT_EQ(slider->mThumbImage, mMarker) << "the blinking is over for good";
}

TEST_F(StoveTest, HintBlinksFortyUpdatesEachWay) {
    auto* slider = Add(new HeatSlider(20, 460, nullptr)).Get();
    slider->SetHintShown(true);
    std::vector<int> highlighted;
    // Highlighted are updates 1 to 40, 81 to 120 and 161, which makes 81.
    for (int update = 1; update <= 161; ++update) {
        Tick();
        if (slider->mThumbImage == mHighlight)
            highlighted.push_back(update);
    }
    ASSERT_EQ(highlighted.size(), 81u);
    EXPECT_EQ(highlighted.front(), 1);
    EXPECT_EQ(highlighted[39], 40);
    EXPECT_EQ(highlighted[40], 81);
    EXPECT_EQ(highlighted.back(), 161);

    slider->SetHintShown(false);
    // The picture is put back by hand, so the check below depends on the updates alone: with the
    // hint off they must leave it as it is.
    slider->mThumbImage = mMarker;
    Tick(50);
    EXPECT_EQ(slider->mThumbImage, mMarker);
}

TEST_F(StoveTest, TrackReachesLeftOfTheSliderAndTheArrowShowsWhileTheHintIs) {
    for (const wchar_t* piece : {L"directionalarrow_head_left", L"directionalarrow_head_right"})
        AddSolidImage(piece, 10, 10, kGreenCell);
    AddSolidImage(L"directionalarrow_body", 4, 10, kGreenCell);
    auto slider = Add(new HeatSlider(20, 460, nullptr));
    // The track begins 10 pixels left of the slider's own x of 20, so x 10 is painted and x 9 is
    // not.
    EXPECT_EQ(PixelAt(*Render(), 10, 470), kBluePixel);
    EXPECT_EQ(PixelAt(*Render(), 9, 470), kBlackPixel);

    // The arrow runs 160 pixels wide, 15 pixels above the slider's middle.
    const auto arrowArea = [&] {
        const auto picture = Render();
        return PaintedBounds(*picture, kBlackPixel).y;
    };
    EXPECT_EQ(arrowArea(), 460);
    slider->SetHintShown(true);
    // The arrow's middle is at y 445 and its pieces are 10 high, so its top row is 440.
    EXPECT_EQ(arrowArea(), 460 - 15 - 5);
    // The slider's middle is x 120 and the arrow's run goes from 40 to 200. The heads reach about
    // 5 pixels beyond both ends, to 35 and 204.
    EXPECT_EQ(PixelAt(*Render(), 120 - 85, 440), kGreenCell);
    EXPECT_EQ(PixelAt(*Render(), 120 + 84, 440), kGreenCell);
}

TEST_F(StoveTest, SliderOfAFinishedMinigameTurnsItselfOffAndHidesTheArrow) {
    for (const wchar_t* piece : {L"directionalarrow_head_left", L"directionalarrow_head_right"})
        AddSolidImage(piece, 10, 10, kGreenCell);
    AddSolidImage(L"directionalarrow_body", 4, 10, kGreenCell);
    auto minigame = Open(new Minigame(nullptr, false));
    auto* slider = new HeatSlider(20, 460, nullptr);
    minigame->AddWidget(slider);
    slider->SetHintShown(true);
    const auto arrowShows = [&] { return PixelAt(*Render(), 120, 440) == kGreenCell; };
    EXPECT_TRUE(arrowShows());
    minigame->mIntroRunning = true;
    EXPECT_FALSE(arrowShows()) << "not over the start overlay";
    minigame->mIntroRunning = false;

    // The highlight has to be on before the game ends, or the return to the plain marker would
    // show nothing.
    Tick();
    EXPECT_EQ(slider->mThumbImage, mHighlight);
    minigame->mFinished = true;
    // The slider notices the end of the game in its own update, so one has to pass before it is
    // disabled.
    Tick();
    EXPECT_TRUE(slider->mDisabled);
    EXPECT_EQ(slider->mThumbImage, mMarker);
    EXPECT_FALSE(arrowShows());
}

} // namespace
} // namespace larkmead::test
