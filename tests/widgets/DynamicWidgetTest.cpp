/*
 * Checks how a widget moves, turns, scales, fades and changes frames over time, and how it is
 * drawn, hit and removed. A test starts an effect, advances the scene by whole ticks, then
 * compares the position, the painted area or the number of ticks until it rests. The tick counts
 * are exact, so a change in the order of the steps inside an update shows up here. The later tests
 * cover image ownership, removal reports and companions.
 */
#include "widgets/DynamicWidget.h"

#include "widgets/ButtonWidget.h"
#include "widgets/SceneFixture.h"

#include <cmath>

namespace larkmead::test {
namespace {

class DynamicWidgetTest : public SceneTest {
protected:
    int TicksUntilStill() {
        return TicksUntil([&] { return !mWidget->IsMoving(); });
    }
    FPoint Position() const { return {mWidget->GetX(), mWidget->GetY()}; }

    /// 40 by 20: red on the left, transparent on the right.
    Image* mHalf =
        ImageTable.Set(L"half", PaintImage(40, 20, [](int x, int) { return x < 20 ? kRedPixel : 0; }));
    // The weak reference turns empty when the widget is deleted, which is how tests see that it
    // removed itself. It needs mHalf, so it comes second.
    WeakRef<DynamicWidget> mWidget = Add(new DynamicWidget(100, 100, mHalf));
};

TEST_F(DynamicWidgetTest, JumpsAndGlidesAndStopsOnTheTarget) {
    // Without a speed the move is a jump. The offset of 0.5 stays in the exact position, while the
    // whole-number mY reads 50.
    mWidget->MoveTo(kKeep, 50, 0, 0.5);
    EXPECT_EQ(Position(), (FPoint{100, 50.5}));
    EXPECT_EQ(mWidget->mY, 50);
    EXPECT_FALSE(mWidget->IsMoving());

    mWidget->MoveTo(200, kKeep, 0, 0, false, kAutoSpeed);
    mWidget->AddDelay(3);
    Tick(3);
    // After three ticks the glide has covered 8.19 of its 100 pixels, and twelve more finish it.
    // Keeping y keeps its fraction too.
    EXPECT_NEAR(mWidget->GetX(), 108.19, 0.01);
    EXPECT_EQ(TicksUntilStill(), 12);
    EXPECT_EQ(Position(), (FPoint{200, 50.5}));
}

TEST_F(DynamicWidgetTest, QueuedMoveTakesOverAndRemovalWaitsForIt) {
    mWidget->MoveTo(120, 100, 0, 0, false, 10);
    // Waits for the first move, which takes 20/10 = 2 ticks, then goes 30 down in 3. The last
    // argument asks for removal at the end, and one more tick carries it out.
    mWidget->MoveTo(kKeep, kKeep, 0, 30, true, 10, 0, 0, 1, 1, true);
    Tick(2);
    EXPECT_EQ(Position(), (FPoint{120, 100}));
    EXPECT_EQ(TicksUntilStill(), 3);
    EXPECT_EQ(Position(), (FPoint{120, 130}));
    Tick();
    EXPECT_FALSE(mWidget);
}

TEST_F(DynamicWidgetTest, DecayStopsShortAndAThrowComesBack) {
    mWidget->MoveTo(1000, 100, 0, 0, false, 10, 0, 0, 0.9, 0.9);
    TicksUntilStill();
    // The speed shrinks before each step: 9 + 8.1 + 7.29 and so on add up to 90, so the widget
    // comes to rest at 190, far from 1000.
    EXPECT_NEAR(mWidget->GetX(), 190, 0.02);

    mWidget->MoveTo(kKeep, 150, 0, 0, false, 0, 0, 1);
    // Set after MoveTo to throw the widget away from its target. The speeds -9, -8 up to 0 add up
    // to -45, hence y = 55 after ten ticks.
    mWidget->mVelocity.y = -10;
    Tick(10);
    EXPECT_EQ(mWidget->GetY(), 55);
    // Falling back 95 pixels takes 14 ticks, as 1 + 2 + ... + 13 = 91 is too little and 14 more
    // make 105. The last step is cut off at the target.
    EXPECT_EQ(TicksUntilStill(), 14);
    EXPECT_EQ(mWidget->GetY(), 150);

    // Speeding away from the target until the numbers overflow.
    mWidget->MoveTo(500, kKeep, 0, 0, false, 1, -1, 0, 1e30, 1);
    mWidget->mVelocity.x = -1;
    EXPECT_GT(TicksUntilStill(), 0);
    EXPECT_TRUE(std::isfinite(mWidget->GetX()));
}

TEST_F(DynamicWidgetTest, FollowsArcsAndCircles) {
    mWidget->ArcTo(200, kKeep, 0.02, 10);
    Tick(5);
    // Halfway, 50 pixels from either end, the arc is 0.02 * 50 * 50 = 50 pixels above the straight
    // line.
    EXPECT_NEAR(mWidget->GetY(), 50, 1e-6);
    EXPECT_EQ(TicksUntilStill(), 5);
    EXPECT_EQ(Position(), (FPoint{200, 100}));

    // A jump leaves no parabola behind for the next glide.
    mWidget->ArcTo(300, 100, 0.02, 0);
    mWidget->MoveTo(400, 100, 0, 0, false, 10);
    Tick(5);
    EXPECT_EQ(Position(), (FPoint{350, 100}));

    mWidget->StopMotion();
    // Starts at (350, 100), so the radius is 50. A quarter turn at 3 degrees a tick takes 30 ticks
    // and ends straight above the centre.
    mWidget->CircleAround(300, 100, 90, 3);
    EXPECT_EQ(TicksUntil([&] { return !mWidget->IsCircling(); }), 30);
    EXPECT_EQ(Position(), (FPoint{300, 50}));
}

TEST_F(DynamicWidgetTest, TurnsByExactlyTheAngleEvenAfterASpin) {
    mWidget->Spin(5);
    Tick(4);
    // A spin has no end, so it doesn't count as moving; otherwise waiting for rest would go on for
    // ever.
    EXPECT_FALSE(mWidget->IsMoving());
    mWidget->RotateBy(90, 2);
    EXPECT_EQ(TicksUntilStill(), 45);
    // The spin had reached 4 * 5 = 20 degrees. The turn adds its 90 and the spin adds nothing
    // more.
    EXPECT_EQ(mWidget->GetRotation(), 110);
    mWidget->RotateBy(-20, 0);
    EXPECT_EQ(mWidget->GetRotation(), 90);
}

TEST_F(DynamicWidgetTest, ScaleStepsRunInOrder) {
    mWidget->ScaleTo(2, 0.25);
    mWidget->ScaleTo(1.5, 0.25, true);
    Tick(4);
    // At scale 2 the 40x20 widget grows about its centre (120, 110), so its left edge moves from
    // 100 to 80.
    EXPECT_EQ(mWidget->GetInsetRect(), Rect(80, 90, 80, 40));
    EXPECT_EQ(mWidget->GetScaledRight(), 160);
    EXPECT_EQ(TicksUntilStill(), 2);

    mWidget->PulseScaleX(2, 1, 0.5);
    Tick(3);
    // Three steps of 0.5 lead from 1.5 to 3, twice the scale it had; the y scale is left alone.
    EXPECT_EQ(mWidget->GetScaleX(), 3);
    EXPECT_EQ(mWidget->GetScaleY(), 1.5);
    // The queue is emptied under the running step, which still ends.
    mWidget->ScaleTo(2, 0);
    EXPECT_EQ(TicksUntilStill(), 1);
}

TEST_F(DynamicWidgetTest, FadesPulsesAndRemovesItself) {
    mWidget->SetOpacityPulse(0, 0.5, 10);
    EXPECT_EQ(mWidget->GetOpacity(), 0);
    mWidget->SetOpacityPulse(0.25, 0.5, 10);
    Tick(5);
    // The wave peaks after 5 ticks at 0.25 + 0.5 = 0.75, and 255 * 0.75 is about 191.
    EXPECT_NEAR(PixelAt(*Render(), 105, 105) >> 16 & 0xFF, 191, 1);
    Tick(10);
    // Ten ticks later the wave is at its lowest, 0.25 - 0.5. A negative opacity must paint nothing
    // rather than wrap round to a visible one.
    EXPECT_NEAR(mWidget->GetOpacity(), -0.25, 1e-9);
    EXPECT_EQ(PaintedArea(), Rect());

    // A pulse with no swing sets the opacity back to a steady 1 before the fade.
    mWidget->SetOpacityPulse(1, 0, 0);
    mWidget->FadeTo(0, 0.25, true);
    Tick(2);
    EXPECT_EQ(mWidget->GetOpacity(), 0.5);
    // Two ticks take the opacity from 0.5 to 0, and the widget is gone two ticks after that.
    EXPECT_EQ(TicksUntil([&] { return !mWidget; }), 4);
}

TEST_F(DynamicWidgetTest, CyclesFrames) {
    // A cycle is one sweep through the four frames, so going back and forth once counts as two. A
    // count of 0 runs without end and, like a spin, isn't reported as moving.
    const struct {
        int start, cycles, mode;
        std::vector<int> frames;
    } cases[] = {
        {0, 2, FrameCycle::kForward, {1, 2, 3, 0, 1, 2, 3, 3, 3}},
        {3, 1, FrameCycle::kBackward, {2, 1, 0, 0, 0}},
        {0, 2, FrameCycle::kBackAndForth, {1, 2, 3, 2, 1, 0, 0}},
        {0, 0, FrameCycle::kForward, {1, 2, 3, 0, 1}},
    };
    mHalf->SetColumns(4);
    for (const auto& c : cases) {
        mWidget->SetFrame(c.start);
        mWidget->CycleFrames(5, c.cycles, c.mode);
        EXPECT_EQ(mWidget->IsMoving(), c.cycles != 0);
        std::vector<int> frames;
        while (frames.size() < c.frames.size()) {
            // Frames change every 5 ticks, so this reads one entry per change. The repeated
            // numbers at the end of a list show that the cycle has stopped.
            Tick(5);
            frames.push_back(mWidget->GetFrame());
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_FALSE(mWidget->IsMoving());
    }
}

TEST_F(DynamicWidgetTest, BlinksAndThenRemovesItself) {
    mWidget->Flash(2, 2, -1);
    std::string shown;
    // Records the picture before each tick and ends when the widget has removed itself. The limit
    // of 20 keeps a widget that stays from hanging the test.
    for (; mWidget && shown.size() < 20; Tick())
        shown += PixelAt(*Render(), 105, 105) == kRedPixel ? '#' : '.';
    EXPECT_EQ(shown, ".##..##..");
}

TEST_F(DynamicWidgetTest, ShearsTowardItsTarget) {
    mWidget->ShearTo(1, kKeep, 0, 10, 0.25, 0.125);
    EXPECT_EQ(TicksUntilStill(), 5);
    const Vector3 top = mWidget->GetDrawTransform().GetMatrix().TransformPoint({0, -10, 0});
    // The point is 20 above the pivot at y = 10, so a shear of 1 moves it 20 to the left. The
    // inverse matrix has to undo that for hit tests.
    EXPECT_EQ(top.x, -20);
    EXPECT_EQ(mWidget->GetInverseMatrix().TransformPoint(top).x, 0);
}

TEST_F(DynamicWidgetTest, IsDrawnAndHitWhereItsEffectsPutIt) {
    using Widget = DynamicWidget;
    // The widget covers (100, 100) to (140, 120) with its centre at (120, 110). Just the red half
    // paints, so the expected rectangles show where that half ends up: a flip moves it from x =
    // 100 to 120, and a quarter turn puts it below the centre.
    const struct {
        const char* name;
        void (*apply)(Widget&);
        Rect painted;
    } cases[] = {
        {"plain", [](Widget&) {}, {100, 100, 20, 20}},
        {"flip", [](Widget& w) { w.Flip(false); }, {120, 100, 20, 20}},
        {"turn", [](Widget& w) { w.RotateBy(90, 0); }, {110, 110, 20, 20}},
        {"scale", [](Widget& w) { w.SetScale(0.5, 0.5); }, {110, 105, 10, 10}},
        {"pivot", [](Widget& w) { w.SetRotationPivot(0, 0, kKeep), w.RotateBy(90, 0); }, {100, 80, 20, 20}},
        {"bob", [](Widget& w) { w.Bob(7, 10); }, {100, 107, 20, 20}},
        {"sway", [](Widget& w) { w.Sway(-30, -5, 10); }, {70, 95, 20, 20}},
        {"fixed clip",
         [](Widget& w) { w.SetClipRect(115, kKeep, kKeep, 110, false), w.Move(110, 100); },
         {115, 100, 15, 10}},
        {"moving clip",
         [](Widget& w) { w.SetClipRect(115, kKeep, kKeep, 110, true), w.Move(110, 100); },
         {125, 100, 5, 10}},
        {"replace", [](Widget& w) { w.ReplaceImage(AddSolidImage(L"small", 20, 10)); }, {110, 105, 20, 10}},
        {"mask",
         [](Widget& w) { w.mMaskImage = w.mImage, w.mImage = AddSolidImage(L"full", 40, 20); },
         {100, 100, 20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mWidget->RemoveFromParent();
        // A new widget for each case keeps the effects of one from leaking into the next.
        mWidget = Add(new Widget(100, 100, mHalf));
        c.apply(*mWidget);
        // Five ticks bring the bob and the sway, both given 10, to their full distance.
        Tick(5);
        EXPECT_EQ(PaintedArea(), c.painted);
        // Hit points are relative to the widget's own position, so it is taken off the screen
        // coordinates.
        EXPECT_TRUE(mWidget->IsPointVisible(c.painted.x + 2 - mWidget->mX, c.painted.y + 2 - mWidget->mY));
    }

    mWidget->ReplaceImage(mHalf);
    EXPECT_FALSE(mWidget->IsPointVisible(30, 10));
    // The image has a single frame, so frame 7 has no pixels to hit.
    mWidget->SetFrame(7);
    EXPECT_FALSE(mWidget->IsPointVisible(5, 5));
    mWidget->SetFrame(0);
    // A scale of 0 can't be inverted to map the point back, and must count as a miss.
    mWidget->SetScale(0, 0);
    EXPECT_FALSE(mWidget->IsPointVisible(5, 5));
}

TEST_F(DynamicWidgetTest, NeverDeletesASharedImage) {
    const long long pixelsBefore = DynamicWidget::GetCensus().ownedPixels;
    mWidget->ReplaceImage(SolidImage(8, 8).release());
    mWidget->TakeImageOwnership();
    // Ownership belongs to the replaced image and must end with it, or the shared image would be
    // deleted along with the widget.
    mWidget->ReplaceImage(mHalf);
    EXPECT_FALSE(mWidget->OwnsImage());
    mWidget->RemoveFromParent();
    Tick();
    EXPECT_EQ(mHalf->GetWidth(), 40);
    EXPECT_EQ(DynamicWidget::GetCensus().ownedPixels, pixelsBefore);
}

TEST_F(DynamicWidgetTest, ReportsItsRemovalUnlessTheListenerWentFirst) {
    struct Screen : Widget, RemovalListener {
        explicit Screen(std::vector<int>& log) : removed(log) {}
        void OnWidgetRemoved(int id) override { removed.push_back(id); }
        std::vector<int>& removed;
    };
    std::vector<int> removed;
    auto screen = Add(new Screen(removed));
    const int id = mWidget->mId;
    mWidget->mRemovalListener = screen.Get();
    mWidget->RemoveFromParent();

    // A screen is deleted before its children are, and only then do those remove theirs.
    auto* child = new Widget;
    auto* grandchild = new DynamicWidget(0, 0, nullptr);
    // By the time the grandchild goes, the screen it would report to is already gone. It must stay
    // silent, so the list holds one id.
    grandchild->mRemovalListener = screen.Get();
    child->AddWidget(grandchild);
    screen->AddWidget(child);
    screen->RemoveFromParent();
    Tick();
    EXPECT_EQ(removed, std::vector{id});
}

TEST_F(DynamicWidgetTest, SettingYLeavesXWhereAMovePutIt) {
    PassiveWidget passive(10, 20, mHalf);
    passive.Move(50, 20);
    // The fraction is dropped in the rectangle, giving 30, and x stays at 50 instead of going back
    // to the 10 it was built with.
    passive.SetY(30.5);
    EXPECT_EQ(passive.GetRect(), Rect(50, 30, 40, 20));
}

TEST_F(DynamicWidgetTest, BringsCompanionsAlongAndPassesTheMouseUp) {
    struct Parent : Widget {
        void OnMouseDown(int x, int y, int) override { press = {x, y}; }
        Point press;
    };
    auto parent = Add(new Parent);
    parent->Resize(300, 300, 100, 100);
    auto* passive = new PassiveWidget(10, 20, mHalf, true);
    auto* button = new ButtonWidget;
    // Added before the passive widget has a parent, so the button can join the parent only when
    // the passive widget does.
    passive->AddCompanion(button);
    parent->AddWidget(passive);
    EXPECT_EQ(button->mParent, parent.Get());
    EXPECT_EQ(button->mListener, passive);

    // The point lies on the passive widget, yet the press arrives at the parent in the parent's
    // coordinates: 315 - 300 = 15 and 325 - 300 = 25.
    Click(mApp, 315, 325);
    EXPECT_EQ(parent->press, (Point{15, 25}));
    passive->RemoveFromParent();
    Tick();
    // The button outlives its listener, so the pointer has to be cleared or the next click would
    // use a deleted widget.
    EXPECT_EQ(button->mListener, nullptr);
}

} // namespace
} // namespace larkmead::test
