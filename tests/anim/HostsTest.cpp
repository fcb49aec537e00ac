#include "anim/ScriptFixture.h"
#include "anim/Transition.h"
#include "widgets/Icon.h"

namespace larkmead::test {
namespace {

using ScriptHostsTest = ScriptTest;

TEST_F(ScriptHostsTest, ARemovedHostReportsAndRunsNoFurther) {
    Define("child", "<pause time='2'/><signal message='late'/>");
    ScriptProbe& host = Play("<play id='c' animation='child'/><persist/>");
    const std::unique_ptr<DynamicWidget> child(Object(L"c"));
    child->mDeleteOnRemoval = false;
    child->RemoveFromParent();
    EXPECT_EQ(host.TakeNotes(), "child-end");
    host.AddWidget(child.get());
    Tick(5);
    EXPECT_EQ(host.TakeNotes(), "");
}

TEST_F(ScriptHostsTest, OverlayBlocksTheMouseUntilItEnds) {
    ScriptProbe& host = Play("");
    Icon* icon = host.AddIcon(50, 0, LookupImage(L"red"));
    const auto widgetUnderMouse = [&] { return mApp.mWidgetManager->FindAnyWidgetAt(20, 20); };
    Define("slow", "<pause time='3'/>");
    Define("instant", "<wait/>");
    Define("stops", "<stop/>");

    for (const auto& [script, ticks] :
         {std::pair(L"slow", 3), {L"instant", 0}, {L"missing", 1}, {L"stops", 1}}) {
        host.AddWidget(new OverlayAnimation(script));
        EXPECT_EQ(TicksUntil([&] { return widgetUnderMouse() == icon; }), ticks);
        EXPECT_EQ(host.TakeNotes(), "child-end");
        EXPECT_TRUE(host.mHasFocus);
    }
}

TEST_F(ScriptHostsTest, TransitionFadesTheOldScreenAway) {
    Define("fade", "<fade id='screenshot' opacity='0' speed='0.25'/><wait/>");
    auto old = Open(new Menu(AddSolidImage(L"old", 800, 600)));
    Draw(mApp);
    WeakRef<Transition> transition = new Transition(L"fade");
    old->RemoveFromParent();
    auto next = Open(new Menu(AddSolidImage(L"new", 800, 600, kBluePixel)));
    Open(transition.Get());

    EXPECT_EQ(ScreenPixel(mApp, 5, 5), kRedPixel);
    Tick(2);
    const uint32_t blend = ScreenPixel(mApp, 5, 5);
    EXPECT_NEAR(blend >> 16 & 0xFF, 128, 2);
    EXPECT_NEAR(blend & 0xFF, 128, 2);
    EXPECT_TRUE(next->IsPaused());
    EXPECT_EQ(TicksUntil([&] { return !transition; }), 4);
    EXPECT_EQ(ScreenPixel(mApp, 5, 5), kBluePixel);
    EXPECT_FALSE(next->IsPaused());
}

TEST_F(ScriptHostsTest, NoTransitionLocksTheGame) {
    Define("instant", "<wait/>");
    Define("stops", "<stop/>");
    auto below = Open(new Menu);
    for (const wchar_t* script : {L"instant", L"stops", L"missing"}) {
        auto transition = Open(new Transition(script));
        Tick();
        EXPECT_FALSE(transition);
        EXPECT_FALSE(below->IsPaused());
        EXPECT_EQ(mApp.mWidgetManager->FindAnyWidgetAt(5, 5), below.Get());
    }
}

} // namespace
} // namespace larkmead::test
