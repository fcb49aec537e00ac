/*
 * Checks the geometry, hit testing and per-tick behaviour of small game widgets in a running
 * application. A test puts plain images or fonts into the tables, builds a widget, advances it
 * with ticks where needed and reads its state.
 */
#include "widgets/Component.h"
#include "widgets/Icon.h"
#include "widgets/NumericalTextWidget.h"
#include "widgets/SceneFixture.h"
#include "widgets/Sparkle.h"

namespace larkmead::test {
namespace {

using GameWidgetsTest = SceneTest;

TEST_F(GameWidgetsTest, ComponentIsOneFrameLarge) {
    Image* image = AddSolidImage(L"strip", 64, 32);
    image->SetColumns(2);
    // Two columns make a frame 32 wide, so it covers x from 10 to 41.
    EXPECT_TRUE(Component(10, 10, image).Contains(41, 41));
    EXPECT_FALSE(Component(10, 10, image).Contains(42, 10));
    EXPECT_FALSE(Component(10, 10, nullptr).Contains(10, 10));
}

TEST_F(GameWidgetsTest, SparkleTwinklesWithoutCountingAsMoving) {
    AddSolidImage(L"trophy_sparkle", 20, 10);
    auto sparkle = Add(new Sparkle(100, 50, 2));
    EXPECT_EQ(sparkle->GetRect(), Rect(90, 45, 20, 10));
    double smallest = 9, largest = 0;
    for (int i = 0; i < 100; ++i) {
        Tick();
        ASSERT_FALSE(sparkle->IsMoving());
        smallest = std::min(smallest, sparkle->GetScaleX());
        largest = std::max(largest, sparkle->GetScaleY());
    }
    EXPECT_NEAR(smallest, 0.8, 0.01);
    EXPECT_NEAR(largest, 2, 0.01);
}

TEST_F(GameWidgetsTest, ActiveWidgetIsHitOnItsFrameAndComesToTheFront) {
    Image* image =
        ImageTable.Set(L"two", PaintImage(80, 10, [](int x, int) { return x >= 60 ? kRedPixel : 0; }));
    image->SetColumns(2);
    auto widget = Add(new ActiveWidget(100, 0, image, 0));
    Add(new Widget);
    EXPECT_EQ(widget->mX, 80);
    widget->mFrame = 1;
    widget->mHitByRectangle = false;
    widget->mBringToFront = true;

    // In frame 1 this is image column 40 + 5 = 45, which is transparent, so the click misses. At
    // 105 it is 40 + 25 = 65, which is painted.
    Click(mApp, 85, 5);
    EXPECT_NE(mApp.mWidgetManager->GetChildren().back(), widget.Get());
    Click(mApp, 105, 5);
    EXPECT_EQ(mApp.mWidgetManager->GetChildren().back(), widget.Get());
    widget->ReturnHome();
    EXPECT_EQ(widget->mX, 100);
}

TEST_F(GameWidgetsTest, IconGlidesFromWhereItStands) {
    auto icon = Add(new Icon(20, 7, AddSolidImage(L"icon", 40, 40), 0));
    icon->GlideTo(10, kKeep, 0, 0, false, 3);
    // The 40-wide icon is centred on 20 and so starts at x 0. Steps of 3 reach 9, and the last one
    // is cut short at 10.
    Tick(3);
    EXPECT_EQ(icon->mX, 9);
    Tick();
    EXPECT_EQ(icon->GetRect(), Rect(10, 7, 40, 40));
    EXPECT_FALSE(icon->IsGliding());

    icon->GlideTo(kKeep, kKeep, 0, 100, true, kAutoSpeed);
    EXPECT_EQ(TicksUntil([&] { return !icon; }), 13);
}

TEST_F(GameWidgetsTest, NumberCountsTowardItsValue) {
    FakeFont* font = AddFont(L"");
    int score = 0;
    auto counting = Add(new NumericalTextWidget(100, 50, 1, L"lost", L"%d pts", &score, 10));
    auto jumping = Add(new NumericalTextWidget(0, 0, -1, L"", L"%03d %s%n", &score, 0));
    EXPECT_EQ(counting->mY, 65);

    score = 25;
    // Steps of 10 stop at 25 instead of passing it, while a step of 0 shows the value at once. The
    // format's %s%n stays as plain text.
    for (const wchar_t* expected : {L"10 pts", L"20 pts", L"25 pts", L"25 pts"}) {
        Tick();
        EXPECT_EQ(counting->GetText(), expected);
        EXPECT_EQ(jumping->GetText(), L"025 %s%n");
    }
    Render();
    ASSERT_EQ(font->mDrawn.size(), 2u);
    // Six characters of 10 pixels end exactly at the widget's origin.
    EXPECT_EQ(font->mDrawn[0].x, -60);
    ExpectWarnings({"font \"lost\" is missing"});
}

} // namespace
} // namespace larkmead::test
