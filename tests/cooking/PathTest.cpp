/*
 * Traces paths with a simulated mouse on a running minigame and checks when they report
 * completion. A path tells its listener, here the fixture itself, which collects the ids in
 * mCompleted, and then removes itself from the game; tests therefore hold paths through weak
 * references and copy what they need before a successful trace. Path points are relative to the
 * path's own corner, while the mouse works in screen coordinates. The line tests share one reach
 * of 60 pixels, for beginning a trace as well as for staying on it.
 */
#include "cooking/Path.h"

#include "anim/AnimationWidget.h"
#include "app/Cursor.h"
#include "cooking/MinigameFixture.h"
#include "cooking/PathListener.h"
#include "render/Image.h"

#include <cmath>
#include <numbers>

namespace larkmead::test {
namespace {

class PathTest : public MinigameTest, public PathListener {
protected:
    PathTest() {
        AddSolidImage(L"TopHud", 800, 60); // the play field starts at 50
        // SetStep writes the step's name into the first element, so the list needs one even when
        // it has no attributes.
        SetStep({{}});
        mGame = Show(new Minigame(mRun.get(), false));
        mGame->StartIntro();
        // With no start script defined, these updates get past the start overlay, so each test
        // begins with the game playing.
        Tick(2);
    }

    void OnPathCompleted(int pathId) override { mCompleted.push_back(pathId); }

    // The caller gets a weak reference because the path may remove itself at any update; it turns
    // empty when that happens.
    template <typename T>
    WeakRef<T> AddPath(T* path) {
        mGame->AddWidget(path);
        return path;
    }

    /// A point of the path in screen coordinates.
    static Point OnScreen(const Path& path, int x, int y) { return {path.mX + x, path.mY + y}; }

    bool HasHint(const Path& path) const { return path.mHint.Get() != nullptr; }

    WeakRef<Minigame> mGame;
    std::vector<int> mCompleted;
};

TEST_F(PathTest, NearnessIsMeasuredToTheInfiniteLine) {
    struct Case {
        Point mouse;
        Point a, b;
        bool near;
    };
    for (const auto& [mouse, a, b, near] : {
             // The limit of 60 is inclusive. The third case lies 400 beyond the end of the segment
             // and still counts, since only the distance at right angles to the line is measured.
             Case{{300, 360}, {200, 300}, {500, 300}, true},
             Case{{300, 361}, {200, 300}, {500, 300}, false},
             Case{{900, 240}, {200, 300}, {500, 300}, true}, // beyond the end, but beside the line
             Case{{260, 300}, {200, 300}, {200, 300}, true}, // a line of no length: the point's distance
             Case{{261, 300}, {200, 300}, {200, 300}, false},
         }) {
        EXPECT_EQ(Path::IsNearLine(mouse.x, mouse.y, a.x, a.y, b.x, b.y, 60), near)
            << mouse.x << "," << mouse.y;
    }
}

TEST_F(PathTest, LineTraceBeginsWithinTheStartRadius) {
    for (const auto& [pressY, begins] : {std::pair(360, true), {361, false}}) {
        mCompleted.clear();
        auto line = AddPath(new LinePath(200, 300, 500, 300, false, false, this));
        line->mShowHint = false;
        // The drag runs parallel to the line, so at 360 it stays exactly 60 away all the way to
        // the end and still completes.
        Trace({{200, pressY}, {500, pressY}});
        EXPECT_EQ(mCompleted.size(), begins ? 1u : 0u) << pressY;
        Tick();
        EXPECT_EQ(!line, begins) << "a traced path removes itself";
        // The path that was not begun is still there and would take part in the next case's trace.
        if (line)
            line->RemoveFromParent();
        Tick();
    }
}

TEST_F(PathTest, StrayingStopsTheTraceUntilItBeginsAgainAtTheStart) {
    auto line = AddPath(new LinePath(200, 300, 500, 300, false, false, this));
    // Read now, because the completed line is gone by the time the ids are compared.
    const int id = line->mId;
    // The third point is 61 below the line, one pixel too far, so arriving at the end afterwards
    // no longer counts.
    Trace({{200, 300}, {350, 300}, {350, 361}, {500, 300}});
    EXPECT_TRUE(mCompleted.empty());
    Trace({{500, 300}, {200, 300}});
    EXPECT_TRUE(mCompleted.empty()) << "a one-way line is not traced from its end";
    // The press itself is out of reach. The trace begins when the held mouse is dragged over the
    // start.
    Trace({{350, 361}, {200, 300}, {500, 300}});
    EXPECT_EQ(mCompleted, std::vector{id});
}

TEST_F(PathTest, TwoWayLineIsTracedFromEitherEnd) {
    // This constructor takes the other end as an offset: 300 right and 0 down from (200, 300) is
    // (500, 300).
    auto line = AddPath(new LinePath(PathOffset{}, 200, 300, 300, 0, true, false, this));
    Trace({{500, 300}, {200, 300}});
    EXPECT_EQ(mCompleted.size(), 1u);
}

TEST_F(PathTest, ConfinedLineCoversOnlyItsStrip) {
    auto line = AddPath(new LinePath(200, 300, 500, 300, false, true, this));
    // The strip is the line widened by 60 on each side: 200 - 60 = 140 for the left edge, and 300
    // + 2 * 60 = 420 for the width. Relative to that edge the ends are at 60 and 360.
    EXPECT_EQ(Rect(line->mX, line->mY, line->mWidth, line->mHeight), Rect(140, 240, 420, 120));
    EXPECT_EQ(line->mStartX, 60);
    EXPECT_EQ(line->mEndX, 360);
    Trace({{200, 300}, {500, 300}});
    EXPECT_EQ(mCompleted.size(), 1u);
}

TEST_F(PathTest, ConfinedLineTakesOnlyPressesThatStartItsGesture) {
    struct Pad : Widget {
        void OnMouseDown(int, int, int) override { ++presses; }
        int presses = 0;
    };
    auto* pad = new Pad;
    pad->Resize(0, 50, 800, 550);
    // The pad fills the field and is added before the lines, so it lies beneath them and counts
    // the presses they let through.
    mGame->AddWidget(pad);
    struct Case {
        bool twoWay;
        bool disabled;
        Point press;
        bool lineTakesIt;
    };
    for (const auto& [twoWay, disabled, press, lineTakesIt] : {
             Case{false, false, {200, 300}, true},
             Case{false, false, {260, 300}, true}, // at the edge of the start's reach
             Case{false, false, {261, 300}, false},
             Case{false, false, {350, 330}, false}, // on the strip, away from the start
             Case{false, false, {500, 300}, false}, // a one-way line's end
             Case{true, false, {500, 300}, true},
             Case{false, true, {200, 300}, false},
         }) {
        auto line = AddPath(new LinePath(200, 300, 500, 300, twoWay, true, this));
        line->SetDisabled(disabled);
        Tick();
        const int before = pad->presses;
        Click(mApp, press.x, press.y);
        Tick();
        // An unchanged count means that the line kept the press to itself.
        EXPECT_EQ(pad->presses == before, lineTakesIt)
            << press.x << "," << press.y << (twoWay ? " two-way" : "");
        line->RemoveFromParent();
        Tick();
    }

    // A trace under way keeps its cursor off the start's reach.
    AddPath(new LinePath(200, 300, 500, 300, false, true, this));
    Tick();
    const int before = pad->presses;
    MouseMove(mApp, 200, 300);
    MouseDown(mApp, 200, 300);
    // From x = 270 on, the mouse is more than 60 from the start, where a fresh press would pass
    // through the line; the running trace must hold on to it.
    for (int x = 210; x <= 350; x += 10) {
        MouseMove(mApp, x, 300);
        EXPECT_EQ(mApp.GetCursor(), kCursorDragging) << x;
    }
    MouseUp(mApp, 350, 300);
    EXPECT_EQ(mApp.GetCursor(), kCursorPointer);
    EXPECT_EQ(pad->presses, before) << "nor does the trace reach what lies beneath";
}

TEST_F(PathTest, FlashFadesBeforeTheLineCompletes) {
    AddSolidImage(L"knife_sliceflash", 300, 20);
    auto line = AddPath(new LinePath(200, 300, 500, 300, false, false, this));
    line->mFlash = true;
    Trace({{200, 300}, {500, 300}});
    // The trace is complete, but the report waits for the flash. Meanwhile the line is disabled,
    // so it cannot be traced a second time.
    EXPECT_TRUE(mCompleted.empty());
    EXPECT_TRUE(line->mDisabled);
    ASSERT_TRUE(line->mFlashWidget);
    EXPECT_EQ(line->mFlashWidget->mX, 200); // centred on the line's midpoint
    const int ticks = TicksUntil([&] { return !mCompleted.empty(); });
    // From full opacity that is 1 / 0.05 = 20 updates; the tolerance covers the one Trace runs
    // itself and the rounding of the last step.
    EXPECT_NEAR(ticks, 20, 2) << "fades out at 0.05 an update";
    EXPECT_EQ(mCompleted.size(), 1u);
}

TEST_F(PathTest, CirclePointsLie45DegreesEitherSideOfTheGap) {
    struct Case {
        int position;
        bool counterClockwise;
        Point gap, start, end;
    };
    // Positions 0 to 3 put the gap at the top, left, bottom and right. The ends lie on a radius of
    // 100, and 100 * cos 45 = 70.7 is cut to 70. Reversing the direction swaps start and end.
    for (const auto& [position, ccw, gap, start, end] : {
             Case{0, true, {0, -100}, {-70, -70}, {70, -70}},
             Case{0, false, {0, -100}, {70, -70}, {-70, -70}},
             Case{1, true, {-100, 0}, {-70, 70}, {-70, -70}},
             Case{1, false, {-100, 0}, {-70, -70}, {-70, 70}},
             Case{2, true, {0, 100}, {70, 70}, {-70, 70}},
             Case{2, false, {0, 100}, {-70, 70}, {70, 70}},
             Case{3, true, {100, 0}, {70, -70}, {70, 70}},
             Case{3, false, {100, 0}, {70, 70}, {70, -70}},
         }) {
        CirclePath circle(400, 300, ccw, position, this);
        const auto relative = [&](int x, int y) { return Point{x - circle.mCenterX, y - circle.mCenterY}; };
        EXPECT_EQ(relative(circle.mGapX, circle.mGapY), gap) << position << ccw;
        EXPECT_EQ(relative(circle.mStartX, circle.mStartY), start) << position << ccw;
        EXPECT_EQ(relative(circle.mEndX, circle.mEndY), end) << position << ccw;
        EXPECT_EQ(circle.mCenterX + circle.mX, 400);
        EXPECT_EQ(circle.mWidth, 340);
    }
}

/// Points on the circle of radius 100 from the start, turning by `degrees` (positive: counter-clockwise on
/// the screen).
std::vector<Point> Arc(const CirclePath& circle, double degrees) {
    const double cx = circle.mX + circle.mCenterX;
    const double cy = circle.mY + circle.mCenterY;
    // Screen y grows downward, so it is negated here and the sine is subtracted below; that makes
    // positive angles turn counter-clockwise as seen. A start at (-70, -70) gives 135 degrees.
    const double first = std::atan2(-(circle.mStartY - circle.mCenterY), circle.mStartX - circle.mCenterX);
    std::vector<Point> points;
    // For the long way of 270 degrees the 36 sections are 7.5 degrees each, short enough for the
    // straight drags between points to stay close to the circle.
    for (int i = 0; i <= 36; ++i) {
        const double angle = first + degrees * std::numbers::pi / 180 * i / 36;
        points.push_back(
            {int(std::lround(cx + 100 * std::cos(angle))), int(std::lround(cy - 100 * std::sin(angle)))});
    }
    return points;
}

TEST_F(PathTest, CircleIsTracedTheLongWayOnly) {
    for (int position = 0; position < 4; ++position) {
        for (const bool ccw : {true, false}) {
            mCompleted.clear();
            auto circle = AddPath(new CirclePath(400, 320, ccw, position, this));
            const double way = ccw ? 270 : -270;
            // A third of the way with the sign reversed leads from the start straight to the end,
            // so reaching the end is not enough. The path stays in place for the proper trace that
            // follows.
            Trace(Arc(*circle, -way / 3)); // the short way, 90 degrees across the gap
            EXPECT_TRUE(mCompleted.empty()) << position << ccw;
            Trace(Arc(*circle, way));
            EXPECT_EQ(mCompleted.size(), 1u) << position << ccw;
            // Lets the completed circle leave before the next one is added at the same place.
            Tick();
        }
    }
}

TEST_F(PathTest, ZigZagCornersAreReachedInOrder) {
    AddSolidImage(L"arrow_zigzag", 217, 196);
    auto zigzag = AddPath(new ZigZagPath(400, 320, true, 0, this));
    ASSERT_EQ(zigzag->mPoints.size(), 4u);
    // Converted before tracing, since the path is gone after the successful one.
    std::vector<Point> corners;
    for (const Point& point : zigzag->mPoints)
        corners.push_back(OnScreen(*zigzag, point.x, point.y));
    EXPECT_EQ(corners[0], (Point{305, 236}));
    EXPECT_EQ(corners[3], (Point{494, 404}));
    Trace({corners[0], corners[2], corners[3]});
    EXPECT_TRUE(mCompleted.empty()) << "the third corner before the second";
    // The first corner was reached and the second is still awaited; passing the later ones did not
    // advance the index.
    EXPECT_EQ(zigzag->mNextPoint, 1);
    Trace({corners[0], corners[1], corners[2], corners[3]});
    EXPECT_EQ(mCompleted.size(), 1u);
}

TEST_F(PathTest, ZigZagTurnsAndMirrors) {
    AddSolidImage(L"arrow_zigzag", 217, 196);
    ZigZagPath turned(400, 320, true, 1, this);
    const auto relative = [&](const Point& p) { return Point{p.x - turned.mCenterX, p.y - turned.mCenterY}; };
    // A quarter turn counter-clockwise takes the top-left corner to the bottom left.
    EXPECT_EQ(relative(turned.mPoints[0]), (Point{-84, 94}));
    ZigZagPath mirrored(400, 320, false, 0, this);
    EXPECT_EQ(mirrored.mPoints[0].x - mirrored.mCenterX, 94) << "starts at the top right";
}

TEST_F(PathTest, HintShowsAfterIdlingOnlyWhileTheGameIsPlaying) {
    AddScript(L"line-cursor", {{{{kTagKey, L"pause"}, {L"time", L"50"}}}});
    auto line = AddPath(new LinePath(200, 300, 500, 300, false, false, this));
    // A hint needs 100 idle updates, so it is still missing after 99.
    Tick(99);
    EXPECT_FALSE(HasHint(*line));
    Tick();
    ASSERT_TRUE(HasHint(*line));
    // The line ends at y = 300 on screen and the path's top edge is at 50, which leaves 250.
    EXPECT_EQ(line->mHint->GetVariable(L"end-y"), L"250") << "in the path's own coordinates";
    Tick(60);
    EXPECT_FALSE(HasHint(*line)) << "the hint's script ended";
    // The script lasted 50 of the 60 updates before, so by the end of these the path has been idle
    // for another 100.
    Tick(100);
    EXPECT_TRUE(HasHint(*line)) << "and it comes again";

    // Moving away from the start on a trace removes it, and no new one comes while the trace goes on.
    MouseMove(mApp, 200, 300);
    MouseDown(mApp, 200, 300);
    // This is 100 from the start, well outside its reach.
    MouseMove(mApp, 300, 300);
    EXPECT_FALSE(HasHint(*line));
    Tick(150);
    EXPECT_FALSE(HasHint(*line));
    MouseUp(mApp, 300, 300);

    line->SetDisabled(true);
    Tick(150);
    EXPECT_FALSE(HasHint(*line)) << "disabled";
}

TEST_F(PathTest, NoHintDuringTheStartOverlay) {
    AddScript(L"line-cursor", {{{{kTagKey, L"pause"}, {L"time", L"50"}}}});
    AddScript(L"start", {{{{kTagKey, L"pause"}, {L"time", L"300"}}}});
    SetStep({{}});
    mGame = Show(new Minigame(mRun.get(), false));
    mGame->StartIntro();
    auto line = AddPath(new LinePath(200, 300, 500, 300, false, false, this));
    // The overlay's script runs for 300 updates, and time spent under it does not count as idling.
    // By update 410 it is over and 100 idle updates have passed.
    Tick(250);
    EXPECT_FALSE(HasHint(*line));
    Tick(160);
    EXPECT_TRUE(HasHint(*line));
}

TEST_F(PathTest, MissingHintScriptLeavesNothingBehind) {
    auto zigzag = AddPath(new ZigZagPath(400, 320, true, 0, this));
    // Counted before the wait, which is long enough for two hints to fall due; an attempt that
    // finds no script must not add a child.
    const size_t children = zigzag->GetChildren().size();
    Tick(250);
    EXPECT_EQ(zigzag->GetChildren().size(), children);
}

TEST_F(PathTest, PathGoesWhenTheMinigameFinishes) {
    auto circle = AddPath(new CirclePath(400, 320, true, 0, this));
    mGame->Finish();
    // Finishing the game takes its paths away without reporting them as completed.
    Tick(2);
    EXPECT_FALSE(circle);
    EXPECT_TRUE(mCompleted.empty());
}

TEST_F(PathTest, ArrowRunsAlongTheLine) {
    AddSolidImage(L"arrow_head_right", 30, 40, kRedPixel);
    AddSolidImage(L"arrow_body", 10, 20, kBluePixel);
    AddSolidImage(L"arrow_tail", 20, 20, kBluePixel);
    std::unique_ptr<Image> image;
    Transform transform;
    LinePath::BuildArrowImage(100, 100, 100, 300, false, image, transform, L"arrow");
    ASSERT_TRUE(image);
    // The picture is built lying flat, even for this vertical line, and the transform turns it
    // into place. The line's 200 pixels run from the middle of the tail to the middle of the head,
    // which adds half of each, 10 and 15; the height is the head's.
    EXPECT_EQ(image->GetWidth(), 200 + 10 + 15);
    EXPECT_EQ(image->GetHeight(), 40);

    auto line = AddPath(new LinePath(400, 100, 400, 400, false, false, this));
    line->mShowHint = false;
    const auto picture = Render();
    // The rendered screen is 800 wide and stored row by row.
    const auto pixel = [&](int x, int y) { return picture->GetBits()[y * 800 + x]; };
    EXPECT_EQ(pixel(400, 250), kBluePixel) << "the body along the line";
    // The head is centred on the line's end at y = 400 and reaches 15 beyond it, so 405 is still
    // inside.
    EXPECT_EQ(pixel(400, 405), kRedPixel) << "the head at the end";
    EXPECT_EQ(pixel(430, 250), kBlackPixel);
}

} // namespace
} // namespace larkmead::test
