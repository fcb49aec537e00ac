/*
 * Pins down how the widget tree is ordered, walked, drawn and torn down, mostly by comparing the
 * names of the probes that a pass reaches. Names are single letters, so LabcT reads as the order
 * from back to front. Removed widgets are deleted later, by an application update or by
 * ProcessDeferredDeletions, so tests about lifetime hold weak references.
 */
#include "support/FakeFont.h"
#include "widgets/Probe.h"

namespace larkmead::test {
namespace {

class WidgetTreeTest : public ProbeTest {};

TEST_F(WidgetTreeTest, ChildrenAreReorderedOnlyWithinTheirZOrder) {
    Probe* top = Add("T", {}, nullptr, 5);
    Probe* a = Add("a");
    Probe* b = Add("b");
    Probe* c = Add("c");
    Probe* low = Add("L", {}, nullptr, -1);
    // Adding a widget to the parent it already has changes nothing, not even its position.
    mManager.AddWidget(a);
    EXPECT_EQ(Updated(), "LabcT");
    mManager.BringToFront(a);
    EXPECT_EQ(Updated(), "LbcaT");
    mManager.SendToBack(c);
    EXPECT_EQ(Updated(), "LcbaT");
    mManager.PutBehind(a, b);
    EXPECT_EQ(Updated(), "LcabT");
    mManager.PutInFront(c, a);
    EXPECT_EQ(Updated(), "LacbT");
    // The reference widgets have other z-orders, so the moves stop at the edge of the group with
    // z-order 0: a becomes its last and b its first.
    mManager.PutInFront(a, top);
    mManager.PutBehind(b, low);
    EXPECT_EQ(Updated(), "LbcaT");
    // The new value takes effect with the sort, which leaves b beneath T although both now have 5.
    b->mZOrder = 5;
    mManager.SortByZOrder();
    EXPECT_EQ(Updated(), "LcabT");
}

TEST_F(WidgetTreeTest, WalksSurviveChangesToTheTree) {
    Probe *a, *b, *c;
    // A walk visits no widget twice and skips those removed before their turn. A widget added
    // above b is still reached, one added beneath is not, and reordering costs no widget its turn.
    const struct {
        const char* name;
        std::function<void()> duringB;
        const char* visited;
    } cases[] = {
        {"removes itself", [&] { b->RemoveFromParent(); }, "abc"},
        {"removes the next", [&] { c->RemoveFromParent(); }, "ab"},
        {"removes an earlier one", [&] { a->RemoveFromParent(); }, "abc"},
        {"removes all", [&] { mManager.RemoveAllWidgets(); }, "ab"},
        {"adds on top", [&] { Add("d"); }, "abcd"},
        {"adds beneath", [&] { Add("d", {}, nullptr, -1); }, "abc"},
        {"comes to the front", [&] { mManager.BringToFront(b); }, "abc"},
        {"raises an earlier one", [&] { mManager.BringToFront(a); }, "abc"},
        {"sorts", [&] { a->mZOrder = 1, c->mZOrder = -1, mManager.SortByZOrder(); }, "abc"},
        {"deletes the next", [&] { delete c; }, "ab"},
    };
    const std::function<void()> passes[] = {[&] { mManager.UpdateFrame(); },
                                            [&] { mManager.UpdateFrameFraction(1); },
                                            [&] { mManager.DrawScreen(); }};
    for (const auto& test : cases) {
        for (const auto& pass : passes) {
            mManager.RemoveAllWidgets();
            // The cases capture these pointers by reference, so they act on the probes of the
            // current round.
            a = Add("a"), b = Add("b"), c = Add("c");
            b->mOn["update"] = b->mOn["fraction"] = b->mOn["draw"] = test.duringB;
            EXPECT_EQ(Visit(pass), test.visited) << test.name;
        }
    }
}

TEST_F(WidgetTreeTest, WidgetRemovedDuringAnUpdateIsDeletedAfterIt) {
    const WeakRef<Probe> parent = Add("p");
    const WeakRef<Probe> child = Add("c", {}, parent);
    parent->mOn["update"] = [&] { parent->RemoveFromParent(); };
    bool aliveLater = false;
    // Later in the same pass z finds parent and child alive, with the child already cut off from
    // the manager.
    Add("z")->mOn["update"] = [&] { aliveLater = parent && child && !child->mWidgetManager; };
    RunUpdates(mApp);
    EXPECT_TRUE(aliveLater);
    EXPECT_FALSE(parent || child);
}

TEST_F(WidgetTreeTest, WidgetClosedBeforeItIsAddedLeavesAtOnce) {
    const WeakRef<Widget> widget = new Widget;
    widget->RemoveFromParent();
    // The earlier removal is remembered, so neither this call nor the next one keeps the widget.
    mManager.AddWidget(widget);
    mManager.AddBaseModal(widget);
    EXPECT_FALSE(mManager.mBaseModalWidget);
    RunUpdates(mApp);
    EXPECT_FALSE(widget);
}

TEST_F(WidgetTreeTest, AddingToAnotherParentMovesTheWidget) {
    Probe* a = Add("a");
    Probe* b = Add("b");
    b->AddWidget(Add("c", {}, a));
    RunUpdates(mApp);
    // Were c still under a, it would be visited before b and the result would be acb.
    EXPECT_EQ(Updated(), "abc");
    EXPECT_TRUE(a->GetChildren().empty());
}

TEST_F(WidgetTreeTest, PausedScreenAndRemovedFlagsStopTheirSubtree) {
    struct Screen : Widget {
        bool IsPaused() const override { return true; }
    };
    auto* screen = Place(new Screen, {});
    screen->mOwningScreen = screen;
    auto* group = new Probe("g", mEvents);
    Probe* leaf = Add("l", {}, group);
    screen->AddWidget(group);
    Probe* masked = Add("m");
    Add("n", {}, masked);
    masked->mFlagsMod.removed = WidgetFlags::Update;
    Add("z");

    // One run notes two hooks of z. Neither the paused g and l nor the masked m and n note any,
    // yet the update count of l goes up.
    EXPECT_EQ(Visit([&] { RunUpdates(mApp); }), "zz");
    EXPECT_EQ(leaf->mUpdateCount, 1);

    // A widget that outlives its screen no longer follows it.
    mManager.AddWidget(leaf);
    screen->RemoveFromParent();
    mApp.ProcessDeferredDeletions();
    EXPECT_EQ(Updated(), "zl");
}

TEST_F(WidgetTreeTest, OnlyWhatIsDirtyIsDrawn) {
    Add("f", {0, 0, 800, 600});
    Probe* a = Add("a", {0, 0, 100, 100});
    Probe* child = Add("k", {0, 0, 10, 10}, a);
    Probe* b = Add("b", {50, 50, 20, 20});
    Probe* c = Add("c", {300, 300, 50, 50});
    EXPECT_EQ(Drawn(), "fakbc");
    EXPECT_EQ(Drawn(), "");

    child->MarkDirty();
    // The dirty child brings its parent a along, and b overlaps a. Beneath them f is left out
    // because a is opaque, and c stands apart.
    EXPECT_EQ(Drawn(), "akb") << "and what covers it";
    b->MarkDirty();
    EXPECT_EQ(Drawn(), "b");
    b->mHasAlpha = true;
    b->MarkDirty();
    // What shows through b has to be painted first; that starts at a, which covers b completely.
    EXPECT_EQ(Drawn(), "akb") << "down to the first opaque widget that covers it";
    c->RemoveFromParent();
    // The gap left by c exposes f, and redrawing f means redrawing what lies on top of it.
    EXPECT_EQ(Drawn(), "fakb") << "what a removed widget covered";

    child->SetVisible(false);
    EXPECT_EQ(Drawn(), "fab");
    child->SetVisible(true);
    EXPECT_EQ(Drawn(), "akb");
    a->SetVisible(false);
    EXPECT_EQ(Drawn(), "fb");
    a->SetVisible(true);
    EXPECT_THAT(Drawn(), testing::EndsWith("akb"));
}

TEST_F(WidgetTreeTest, ChildrenDrawTranslatedAndClipped) {
    struct Flood : Widget {
        void Draw(Graphics* g) override {
            g->SetColor(kWhite);
            g->FillRect(0, 0, 500, 500);
        }
    };
    Widget* parent = Place(new Widget, {100, 100, 50, 50});
    Place(new Flood, {10, 10, 100, 5}, parent);
    EXPECT_EQ(ScreenPixel(mApp, 110, 110), kWhitePixel);
    // This is the last painted pixel: the parent ends at x 150, the child itself at y 110 + 5 =
    // 115.
    EXPECT_EQ(ScreenPixel(mApp, 149, 114), kWhitePixel);
    for (const auto [x, y] : {Point{109, 110}, {150, 110}, {110, 115}})
        EXPECT_EQ(ScreenPixel(mApp, x, y), kBlackPixel) << x << "," << y;
}

TEST_F(WidgetTreeTest, DrawsNumbersAndShadowedText) {
    struct Counter : Widget {
        void Draw(Graphics* g) override { DrawNumberFromStrip(g, 902, 0, 0, strip, 2); }
        Image* strip = nullptr;
    };
    std::vector<uint32_t> digits(10, kWhitePixel);
    digits[9] = kRedPixel, digits[0] = kGreenPixel, digits[2] = kBluePixel;
    Counter* counter = Place(new Counter, {0, 0, 100, 20});
    counter->strip = MakeImage(40, 4, digits);
    const std::vector<uint32_t> row = ScreenPixels(mApp);
    // Digits are 4 wide with gaps of 2, so 9, 0 and 2 start at columns 0, 6 and 12. Columns 5 and
    // 17 lie outside them and stay black.
    EXPECT_THAT((std::vector{row[1], row[5], row[7], row[13], row[17]}),
                testing::ElementsAre(kRedPixel, kBlackPixel, kGreenPixel, kBluePixel, kBlackPixel));
    EXPECT_EQ(counter->CountDigits(9), 1);
    EXPECT_EQ(counter->CountDigits(2147483647), 10);

    FakeFont font;
    Graphics g;
    EXPECT_EQ(counter->DrawCenteredText(&g, 50, L"no font"), Rect());
    g.SetFont(&font);
    // The 40-wide text is centred in 100 at x 30, with its top at 50 - 15 = 35. Its shadow starts
    // at (28, 38), so both together span 28 to 70 and 35 to 58.
    EXPECT_EQ(counter->DrawCenteredTextShadowed(&g, 50, L"abcd", kWhite, kBlack, -2, 3),
              Rect(28, 35, 42, 23));
}

TEST(WidgetWithoutAppTest, ManagerDeletesItsTree) {
    WeakRef<Widget> child = new Widget;
    {
        WidgetManager manager(nullptr);
        auto* parent = new Widget;
        parent->AddWidget(child);
        manager.AddWidget(parent);
        // Focus on the child must not get in the way when the manager is destroyed at the end of
        // this block.
        manager.SetFocus(child);
    }
    EXPECT_FALSE(child);
}

} // namespace
} // namespace larkmead::test
