/*
 * Plays short animation scripts and compares the trace they leave with the expected one. Play
 * starts its commands as the script "main" and runs them up to the first wait; Tick and TicksUntil
 * then let time pass. TakeNotes hands over the marks, signals and ends noted since the last call
 * and empties the list, so each expected string covers only the stretch since the previous one.
 * Define supplies the further scripts that a played script loads, queues or starts as a child.
 */
#include "anim/ScriptFixture.h"

namespace larkmead::test {
namespace {

using AnimatorTest = ScriptTest;

// The Intro pass only counts: the two scripts named "a" and the nameless one make 3, the stray
// element is left out, and the table stays empty.
TEST_F(AnimatorTest, ReadsTheScriptFile) {
    WriteData("animations.xml", "<animations><stray/>"
                                "<animation name='a'><old/></animation>"
                                "<animation name='a'><wait tag='x'><move x='5'/></wait></animation>\n"
                                "<animation><wait/></animation></animations>");
    EXPECT_EQ(AnimationStats(LoadPass::Intro).GetCount(), 3);
    EXPECT_EQ(AnimationScriptMap.Size(), 0u);

    // This pass fills the table, and the later "a" replaces the earlier. The nested move is
    // flattened to follow its wait, and the element's own name wins over a written `tag`
    // attribute, so the first command is "wait" and not "x".
    AnimationStats{LoadPass::Loading};
    const ScriptElements& commands = GetAnimationScript(L"a").elements;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].Tag(), L"wait");
    EXPECT_EQ(commands[1].attributes, (AttributeMap{{L"tag", L"move"}, {L"x", L"5"}}));
    ExpectWarnings({"stray", "animations.xml:2: the attribute \"name\" is missing"});
}

TEST_F(AnimatorTest, FlowWithinOneStep) {
    Define("two", "<mark m='x'/><mark m='y'/>");
    Define("none", "");
    // No tick passes here, so a wait with nothing moving and a pause of 0 must not yield. In the
    // break case `v` is unset on the first pass and 1 on the second, which gives "a a b". A break
    // outside a loop skips to the end of the script, which still notes "end"; a stop does not. A
    // script that loads itself is not entered again.
    const std::pair<const char*, const char*> cases[] = {
        {"<wait/><pause time='0'/><mark m='a'/>", "a end"},
        {"<mark m='a'/><stop/><mark m='b'/>", "a"},
        {"<stop id='nobody'/><mark m='a'/>", "a end"},
        {"<mark m='a' if='1'/><mark m='b' if='yes'/><mark m='c' unless='true'/><mark m='d' unless=''/>",
         "a d end"},
        {"<start-loop count='2'/><mark m='a'/><start-loop count='2'/><mark m='b'/><end-loop/><end-loop/>",
         "a b b a b b end"},
        {"<start-loop count='5'/><mark m='a'/><break if='v'/><define name='v' value='1'/><end-loop/><mark "
         "m='b'/>",
         "a a b end"},
        {"<start-loop count='2'/><mark m='a'/><continue/><mark m='b'/><end-loop/>", "a a end"},
        {"<end-loop/><mark m='a'/><break/><mark m='b'/>", "a end"},
        {"<start-loop count='2'/><load animation='two'/><end-loop/><mark m='a'/>", "x y x y a end"},
        {"<load-after animation='none'/><load-after animation='two'/><mark m='a'/><load animation='none'/>",
         "a x y end"},
        {"<mark m='a'/><load animation='main'/><mark m='b'/>", "a b end"},
    };
    for (const auto& [commands, notes] : cases)
        EXPECT_EQ(Play(commands).TakeNotes(), notes) << commands;
}

TEST_F(AnimatorTest, TruthOfVariables) {
    // Truth is judged by the text, not the number: "0.000000", the form in which arithmetic stores
    // zero, is false, while "-0" is true. A false value lets the stop act, so no "end" is noted.
    const std::pair<std::string, bool> cases[] = {{"", false},   {"false", false}, {"0.000000", false},
                                                  {"0.5", true}, {"-0", true},     {"no", true}};
    for (const auto& [value, truth] : cases)
        EXPECT_EQ(Play("<define name='v' value='" + value + "'/><stop unless='v'/>").TakeNotes(),
                  truth ? "end" : "")
            << value;
}

TEST_F(AnimatorTest, WaitsForTimeObjectsAndTheHost) {
    ScriptProbe& host =
        Play("<pause time='3'/><add id='o' image='red'/><move id='o' x='50' speed='10'/><wait/>"
             "<mark m='arrived'/><hold/><mark m='last'/>");
    // Three ticks of pause, then 50 units at speed 10 take five more.
    EXPECT_EQ(TicksUntil([&] { return Object(L"o"); }), 3);
    EXPECT_EQ(TicksUntil([&] { return host.TakeNotes() == "arrived"; }), 5);
    EXPECT_EQ(Object(L"o")->mX, 50);

    Tick(5);
    EXPECT_EQ(host.GetWaitState(), AnimatorWaitState::HostWait);
    EXPECT_FALSE(host.IsOnLastCommand());
    const ScriptPosition held = host.GetPosition();
    // Advance moves the position past the hold without running anything, which is why "last" is
    // noted just once, by the Step after the position is put back.
    host.Advance();
    EXPECT_TRUE(host.IsOnLastCommand());
    host.SetPosition(held);
    EXPECT_FALSE(host.Step(true));
    EXPECT_EQ(host.TakeNotes(), "last end");
    EXPECT_EQ(mLog.Warnings(), "");
}

TEST_F(AnimatorTest, QueuesAppendsAndRestarts) {
    // The unmatched end-loop shows that the loop left open by "main" is not carried over; a jump
    // back into it would spoil the notes.
    Define("next", "<mark m='next'/><end-loop/>");
    ScriptProbe& host = Play("<add id='o' image='red'/><add name='runs' value='1'/><pause time='1'/>"
                             "<start-loop/><persist/><mark m='never'/>");
    EXPECT_FALSE(host.IsEndedOrParked());
    Tick(5);
    EXPECT_TRUE(host.IsEndedOrParked());
    host.QueueByName(L"next");
    EXPECT_EQ(host.TakeNotes(), "next end");
    host.AppendByName(L"next");
    EXPECT_EQ(host.TakeNotes(), "next end");

    // Queued and appended commands do not change which script counts as running: it is still
    // "main".
    EXPECT_FALSE(host.RestartIfRunning(L"next"));
    EXPECT_TRUE(host.RestartIfRunning(L"main"));
    EXPECT_EQ(host.GetChildren().size(), 1u);
    // Variables outlive a restart, so the second run adds 1 to 1. The object is not doubled,
    // though its add runs again.
    EXPECT_EQ(host.GetVariable(L"runs"), L"2.000000");
    host.QueueByName(L"next");
    // The restarted script is back in its pause, so the queued one has to wait.
    EXPECT_EQ(host.TakeNotes(), "");
}

TEST_F(AnimatorTest, AListenerMayRestartTheScriptThatCallsIt) {
    struct Switcher : AnimationListener {
        void OnAnimationSignal(int, const std::wstring& name) override { script->StartByName(name); }
        Animator* script;
    } listener;
    Define("next", "<pause time='2'/><mark m='next'/>");
    // The pause delays the signal until the listener is in place. The signal comes on tick 1 and
    // switches scripts in the middle of a step; the pause of 2 in "next" then ends on tick 3.
    ScriptProbe& host = Play("<pause time='1'/><signal message='next'/><mark m='never'/>");
    listener.script = &host;
    host.mAnimationListener = &listener;
    EXPECT_EQ(TicksUntil([&] { return host.TakeNotes() == "next end"; }), 3);
    // The host outlives this local listener, so it must not keep the pointer.
    host.mAnimationListener = nullptr;
}

TEST_F(AnimatorTest, ChildrenGetVariablesReportAndAreWaitedFor) {
    Define("child", "<signal message='word'/><pause time='ticks'/>");
    ScriptProbe& host =
        Play("<define name='w' value='hi'/><play animation='child' word='w' ticks='3' id='c' x='7'/>"
             "<play animation='child' word='quick' ticks='0'/><play animation='typo'/>"
             "<add id='layer' image='red'/><set-layer id='layer'/>"
             "<play animation='child' ticks='5'/><wait-for-animations/>");
    // Attributes of play become variables of the child: `w` is resolved to "hi" first, while
    // "quick" names no variable and is passed as it is. The child inside "layer" does not report
    // to the host, so its signal is missing here.
    EXPECT_EQ(host.TakeNotes(), "signal:hi signal:quick child-end");
    EXPECT_EQ(Object(L"c")->mX, 7);
    Tick(5);
    EXPECT_EQ(host.TakeNotes(), "child-end");
    EXPECT_EQ(Object(L"c"), nullptr);
    // The wait also covers the child in "layer", whose five ticks keep "end" back until the sixth.
    Tick();
    EXPECT_EQ(host.TakeNotes(), "end");
}

TEST_F(AnimatorTest, TwoInterpretersShareAScriptWithoutTouchingIt) {
    Define("a", "<signal message='a1'/><pause time='2'/><signal message='a2'/>");
    Define("b", "<signal message='b'/>");
    Define("shared", "<pause time='delay'/><load animation='part'/><signal message='part'/>");
    ScriptProbe& host = Play("<play animation='shared' delay='1' part='a'/>"
                             "<play animation='shared' delay='2' part='b'/><persist/>");
    Tick(3);
    // The first child loads "a" on tick 1 and finishes on tick 3; the second does all its work on
    // tick 2, in between. Each load goes into the child's own commands, so the shared script still
    // has three.
    EXPECT_EQ(host.TakeNotes(), "signal:a1 signal:b signal:b child-end signal:a2 signal:a child-end");
    EXPECT_EQ(GetAnimationScript(L"shared").elements.size(), 3u);
}

TEST_F(AnimatorTest, ForgetsObjectsAndLayersThatAreGone) {
    // The layer "o" fades away during the pause, taking "s" and "inner" with it. Later adds, even
    // after popping back to that lost layer, must land in the host. The second "b" takes over the
    // id while the first is fading, and the end of that fade must not remove it.
    ScriptProbe& host =
        Play("<add id='o' image='red'/><fade-out id='o' speed='2'/><sparkle id='s' target='o'/>"
             "<set-layer id='o'/><push-layer/><add id='inner' image='blue'/>"
             "<pop-layer/><push-layer/><pause time='5'/>"
             "<wait/><move id='s' x='1'/><add id='a' image='blue'/><pop-layer/>"
             "<add id='b' image='blue'/><fade-out id='b' speed='2'/><add id='b' image='red'/>");
    Tick(10);
    EXPECT_EQ(Object(L"s"), nullptr);
    EXPECT_EQ(Object(L"inner"), nullptr);
    EXPECT_THAT(host.GetChildren(), testing::ElementsAre(Object(L"a"), Object(L"b")));
}

TEST_F(AnimatorTest, ReportsMistakesAndGoesOn) {
    EXPECT_EQ(
        Play("<mvoe/>\n<pause/>\n<add image='nope'/><fade id='ghost'/><play animation='typo'/>").TakeNotes(),
        "end");
    ExpectWarnings(
        {"animations.xml:2: script \"main\", command \"mvoe\": there is no such command",
         "animations.xml:3: script \"main\", command \"pause\": the attribute \"time\" is missing",
         "no image \"nope\"", "no object \"ghost\"",
         "animations.xml:4: script \"main\", command \"play\": there is no animation script \"typo\""});
    EXPECT_THAT(mLog.Warnings(), testing::Not(testing::HasSubstr("Animation: there is no animation script")))
        << "the wrong name is reported a second time, without its place";
}

} // namespace
} // namespace larkmead::test
