/*
 * Checks the script commands one group at a time by what they leave behind: variables, object
 * properties, rendered pixels, the order of children, drawn text and sound. Most tests are tables
 * in which each row plays a fresh script and prints its commands on failure. Where time or the
 * host has to come in between, a hold parks the script; the test lets ticks pass or changes
 * something, and Step(true) then runs the rest. Object looks up a widget by its script id, and
 * `mLog` collects the warnings.
 */
#include "anim/FramedTextBox.h"
#include "anim/ScriptFixture.h"
#include "data/Localization.h"
#include "platform/audio/MusicInterface.h"
#include "platform/audio/SoundManager.h"
#include "support/Wave.h"
#include "widgets/NumericalTextWidget.h"

namespace larkmead::test {
namespace {

using testing::ElementsAre;

class CommandsTest : public ScriptTest {
protected:
    // Builds the nine 5 by 5 pieces of the frame that scripts name as textbox "box". Only the "cc"
    // piece is blue, so the inside can be told from the border by its pixels.
    CommandsTest() {
        for (const wchar_t* piece : {L"lt", L"lc", L"lb", L"ct", L"cc", L"cb", L"rt", L"rc", L"rb"})
            AddSolidImage(L"box_" + std::wstring(piece), 5, 5,
                          piece == std::wstring(L"cc") ? kBluePixel : kRedPixel);
    }

    // Stands in for a real font and records each text it is given in `mDrawn`. The expected sizes
    // rest on its letters being 10 wide and 20 high.
    FakeFont* mFont = AddFont(L"");
};

TEST_F(CommandsTest, Variables) {
    IntConstantTable.Set(L"seven", 7);
    LocalizationTable.Set(L"hello", L"Hej");
    // Each command starts with `v` at 3. A missing `value1` means the variable itself and `value`
    // serves as `value2`, so a divide by 2 gives 1.5. Arithmetic stores six decimals, mod and int
    // store whole numbers. Division and mod by zero give 0, as does the mod of the lowest int by
    // -1, which would overflow in plain C++. The upper bound of randint is left out, so 1 to 2 can
    // only give 1. The str- commands compare text, where "10" sorts before "9". A format fills one
    // placeholder and leaves the others standing.
    const std::pair<std::string, std::wstring> cases[] = {
        {"add value2='2'", L"5.000000"},
        {"subtract value1='10' value='v'", L"7.000000"},
        {"multiply value1='-1' value2='0'", L"0.000000"},
        {"divide value='2'", L"1.500000"},
        {"divide value='0'", L"0.000000"},
        {"mod value1='-7' value2='3'", L"-1"},
        {"mod value='0'", L"0"},
        {"mod value1='-2147483648' value2='-1'", L"0"},
        {"int value='3.9'", L"3"},
        {"sqrt value='-1'", L"0.000000"},
        {"abs value='-2'", L"2.000000"},
        {"dist x='v' y='4'", L"5.000000"},
        {"rand min='2' max='1'", L"2.000000"},
        {"randint min='1' max='2'", L"1"},
        {"equal-to value1='v' value2='3.0'", L"1"},
        {"less-than value1='v' value2='3'", L"0"},
        {"greater-than-or-equal-to value1='10' value2='9'", L"1"},
        {"str-greater-than value1='10' value2='9'", L"0"},
        {"str-less-than value1='ab' value2='abc'", L"1"},
        {"not-equal-to value1='v' value2='3'", L"0"},
        {"less-than-or-equal-to value1='v' value2='3'", L"1"},
        {"greater-than value1='v' value2='3'", L"0"},
        {"str-equal-to value1='v' value2='3'", L"1"},
        {"str-not-equal-to value1='v' value2='3.0'", L"1"},
        {"str-less-than-or-equal-to value1='b' value2='a'", L"0"},
        {"str-greater-than-or-equal-to value1='b' value2='b'", L"1"},
        {"and value='0'", L"0"},
        {"or value1='0' value2='true'", L"1"},
        {"xor value='1'", L"0"},
        {"not", L"0"},
        {"format template='n%02d' int='v'", L"n03"},
        {"format template='%s!%n%s' string='a'", L"a!%n%s"},
        {"format template='x'", L""},
        {"lookup int='seven'", L"7"},
        {"lookup string='hello'", L"Hej"},
    };
    for (const auto& [command, result] : cases)
        EXPECT_EQ(Play("<define name='v' value='3'/><" + command + " name='v'/>").GetVariable(L"v"), result)
            << command;
}

TEST_F(CommandsTest, ObjectCommandsAsSeenByAnalyze) {
    // With two columns and two rows a frame of the 100 by 40 image is 50 by 20, so aligning its
    // right edge to 100 puts left at 50. The queued move starts after two ticks of 5 and adds 5 to
    // top on the third. Decay halves 4 to 2 and then 1; a velocity of 4 across and 3 down has
    // speed 5. The circle's centre is 100 below the object, so half a turn takes top from 20 to
    // 220. Cycling back from frame 1 goes to 0 and wraps to 3.
    const struct {
        std::string commands;
        // Ticks between the commands and the analyze; 0 means the effect must show at once.
        int ticks;
        // The attribute of analyze to fill; its value names the variable that receives the result.
        std::string key;
        double value;
    } cases[] = {
        {"<move id='o' x='100' align='right' speed='0'/>", 0, "left", 50},
        {"<move id='o' dx='5' align='right' valign='center'/>", 50, "top", 20},
        {"<move id='o' dx='10' speed='5'/><queue-move id='o' dy='10' speed='5'/>", 3, "top", 25},
        {"<move id='o' x='500' speed='4'/><set-target id='o' dx='10'/>", 9, "left", 20},
        {"<move id='o' x='500' speed='4'/><stop id='o'/>", 9, "left", 10},
        {"<move id='o' x='500' speed='4'/><decay id='o' horiz='0.5'/>", 2, "dx", 1},
        {"<move id='o' y='500' speed='1'/><accelerate id='o' vert='2'/>", 2, "speed", 5},
        {"<move id='o' x='500' speed='4'/><set-velocity id='o' vert='3'/>", 0, "speed", 5},
        {"<arc id='o' x='110' accel='0.02' speed='10'/>", 5, "top", -30},
        {"<circle id='o' x='10' y='120' angle='180' speed='90'/>", 2, "top", 220},
        {"<rotate id='o' angle='-30'/>", 10, "angle", -10},
        {"<spin id='o' velocity='2' y='1'/>", 10, "angle", 20},
        {"<scale id='o' factor='2'/><expand id='o' scale='3'/>", 10, "scale-vert", 2.1},
        {"<fade id='o' opacity='0'/>", 10, "opacity", 0.8},
        {"<cycle id='o' rate='2' dir='back' frame='1'/>", 4, "frame", 3},
        {"<cycle id='o' rate='9' timer='4'/>", 1, "frame-timer", 5},
        {"", 0, "frames", 4},
        {"<replace id='o' image='blue'/>", 0, "center-x", 35},
    };
    for (const auto& c : cases) {
        // The hold separates the commands under test from the analyze, which would otherwise run
        // in the same step and see the object before it has moved.
        ScriptProbe& host = Play("<add id='o' image='red' x='10' y='20' cols='2' rows='2'/>" + c.commands +
                                 "<hold/><analyze id='o' " + c.key + "='v'/>");
        Tick(c.ticks);
        // Releases the hold, so that analyze writes into `v`.
        host.Step(true);
        EXPECT_NEAR(std::stod(host.GetVariable(L"v")), c.value, 1e-4) << c.commands;
    }
    EXPECT_EQ(mLog.Warnings(), "");
}

// What each command leaves on the object, seen where it shows: its pixels, its frames, its offsets.
TEST_F(CommandsTest, LooksFramesAndWobbles) {
    // Red on the left half, blue on the right.
    ImageTable.Set(L"halves", PaintImage(20, 10, [](int x, int) { return x < 10 ? kRedPixel : kBluePixel; }));
    // Renders anew on each call, so it shows the object as it is when the check runs.
    const auto pixel = [this](int x, int y) { return PixelAt(*Render(), x, y); };
    // Four columns make mask frames of 20 by 10, the size of the "halves" picture.
    ImageTable.Set(L"mask4", SolidImage(80, 10, 0xFFFFFFFF))->SetColumns(4);
    // A change of 1 at speed 0.25 takes four ticks, so saturate is still running after two and
    // done after five. Cycling the mask at rate 2 reaches frame 2 in four ticks and leaves the
    // picture's own frame at 0; one backward cycle from frame 3 stops at 0. A turn by 90 degrees
    // in the plane makes the 20 by 10 picture 10 wide.
    const struct {
        std::string commands;
        int ticks;
        std::function<bool(DynamicWidget&)> holds;
    } cases[] = {
        // Neither changes the pixels; they run like a fade, which a "wait" waits for.
        {"<saturate id='o' saturation='0' speed='0.25'/>", 2, [](DynamicWidget& o) { return o.IsMoving(); }},
        {"<saturate id='o' saturation='0' speed='0.25'/>", 5, [](DynamicWidget& o) { return !o.IsMoving(); }},
        {"<lighten id='o' luminance='3' speed='0.5'/>", 3, [](DynamicWidget& o) { return o.IsMoving(); }},
        {"<lighten id='o' luminance='3' speed='0.5'/>", 5, [](DynamicWidget& o) { return !o.IsMoving(); }},
        {"<flip id='o'/>", 0,
         [&](DynamicWidget&) { return pixel(102, 105) == kBluePixel && pixel(118, 105) == kRedPixel; }},
        {"<flip id='o' dir='vertical'/>", 0,
         [&](DynamicWidget&) { return pixel(102, 105) == kRedPixel && pixel(118, 105) == kBluePixel; }},
        // A quarter turn about the upright axis leaves the picture edge on.
        {"<rotation-axis id='o' y='1'/><rotate id='o' angle='90' speed='0'/>", 0,
         [&](DynamicWidget&) { return PaintedArea().width <= 2; }},
        {"<rotate id='o' angle='90' speed='0'/>", 0,
         [&](DynamicWidget&) { return PaintedArea().width == 10; }},
        {"<hide id='o'/><show id='o'/>", 0,
         [&](DynamicWidget& o) { return o.mVisible && PaintedArea() == Rect(100, 100, 20, 10); }},
        {"<set-frame id='o' frame='3'/>", 5, [](DynamicWidget& o) { return o.GetFrame() == 3; }},
        {"<set-mask-frame id='o' frame='2'/>", 5, [](DynamicWidget& o) { return o.GetMaskFrame() == 2; }},
        {"<set-mask id='o' image='mask4'/><cycle-mask id='o' rate='2'/>", 4,
         [](DynamicWidget& o) { return o.GetMaskFrame() == 2 && o.GetFrame() == 0; }},
        {"<set-mask id='o' image='mask4'/><cycle-mask id='o' rate='1' frame='3' dir='back' cycles='1'/>", 9,
         [](DynamicWidget& o) { return o.GetMaskFrame() == 0 && !o.IsMoving(); }},
        {"<set-mask id='o' image='blue'/>", 0,
         [](DynamicWidget& o) { return o.mMaskImage == LookupImage(L"blue"); }},
        {"<set-mask id='o' image='blue'/><set-mask id='o'/>", 0,
         [](DynamicWidget& o) { return o.mMaskImage == nullptr; }},
        {"<bob id='o' height='10' speed='20'/>", 10,
         [](DynamicWidget& o) { return o.GetDrawOffset().x == 0 && std::abs(o.GetDrawOffset().y) > 5; }},
        {"<sway id='o' width='10' speed='20'/>", 10,
         [](DynamicWidget& o) { return std::abs(o.GetDrawOffset().x) > 5 && o.GetDrawOffset().y == 0; }},
    };
    for (const auto& c : cases) {
        Play("<add id='o' image='halves' x='100' y='100'/>" + c.commands);
        Tick(c.ticks);
        // Fatal, because the next check dereferences the object.
        ASSERT_NE(Object(L"o"), nullptr) << c.commands;
        EXPECT_TRUE(c.holds(*Object(L"o"))) << c.commands;
    }
    EXPECT_EQ(mLog.Warnings(), "");
}

TEST_F(CommandsTest, WhatEndsUpOnTheScreen) {
    const std::string red = "<add id='o' image='red' x='100' y='100'/>";
    // The red image is 100 by 40, so centring it on 400 with its bottom at 300 gives 350, 260.
    // Half of 11 is rounded down to 5, hence 45. A relative clip moves with the object and keeps
    // its 10 rows, while an absolute one stays on the screen and leaves rows 105 to 109. Turning
    // by 180 degrees about the object's own top left corner at 100, 100 puts it at 0, 60. The
    // bottom row stays in place when the shear is aligned to the bottom.
    const std::pair<std::string, Rect> cases[] = {
        {"<add image='red' x='400' y='300' align='center' valign='bottom'/>", {350, 260, 100, 40}},
        {"<add-rect width='11' height='10' x='50' y='50' align='center' valign='center' green='1'/>",
         {45, 45, 11, 10}},
        {red + "<hide id='o'/>", {}},
        {red + "<flash id='o' interval='5'/>", {}},
        {red + "<remove id='o'/>", {}},
        {red + "<clip id='o' y2='110'/><move id='o' dy='5' speed='0'/>", {100, 105, 100, 10}},
        {red + "<clip id='o' y2='110' position='absolute'/><move id='o' dy='5' speed='0'/>",
         {100, 105, 100, 5}},
        {red + "<rotate-from id='o' x='0' y='0'/><rotate id='o' angle='180' speed='0'/>", {0, 60, 100, 40}},
        {red + "<shear id='o' x='-1' valign='bottom' speed='0'/><clip id='o' y1='139'/>", {100, 139, 100, 1}},
        {red + "<add id='t' image='' x='30' y='30'/><attach id='o' to='t'/><move id='t' dx='7' speed='0'/>",
         {107, 100, 100, 40}},
        // The text is 20 by 20; the frame adds 5 all round.
        {"<add text='Hi' lookup='0' textbox='box' x='200' y='200' align='right' valign='center'/>",
         {170, 185, 30, 30}},
        {"<add textbox='box' width='60' height='50'/>", {0, 0, 60, 50}},
    };
    for (const auto& [commands, painted] : cases) {
        Play(commands);
        EXPECT_EQ(PaintedArea(), painted) << commands;
    }

    Play("<add-rect width='10' height='10' red='1' alpha='0.5'/>"
         "<add image='red' x='50'/><add id='b' image='blue' x='50'/><blend id='b' mode='additive'/>");
    // Half of 255 is cut to 127, or 7F, over black. At the second point the blue is added to the
    // red below it, which gives both channels in full.
    EXPECT_EQ(PixelAt(*Render(), 5, 5), 0xFF7F0000);
    EXPECT_EQ(PixelAt(*Render(), 55, 5), 0xFFFF00FF);
}

TEST_F(CommandsTest, Layering) {
    // The letters list the host's children from back to front. The object "z" is added first but
    // has the higher z, and bringing "a" to the front moves it only among those of equal z. An
    // object added inside "a" is not a child of the host, so "x" is absent. Attaching "a" to its
    // own child "b" and merging "c" with itself change nothing.
    const std::pair<std::string, std::wstring> cases[] = {
        {"", L"abcz"},
        {"<bring-to-front id='a'/>", L"bcaz"},
        {"<bring-to-back id='c'/>", L"cabz"},
        {"<set-z id='b' value='9'/>", L"aczb"},
        {"<put-in-front id1='a' id2='b'/>", L"bacz"},
        {"<put-behind id1='c' id2='b'/>", L"acbz"},
        {"<push-layer/><set-layer id='a'/><add id='x' image=''/><pop-layer/><add id='y' image=''/>",
         L"abcyz"},
        {"<attach id='b' to='a'/><attach id='a' to='b'/><merge id='c' with='c'/>", L"acz"},
    };
    for (const auto& [commands, order] : cases) {
        ScriptProbe& host =
            Play("<add id='z' image='red' z='5'/><add id='a' image='red'/><add id='b' image='red'/>"
                 "<add id='c' image='red'/>" +
                 commands);
        std::vector<Widget*> expected;
        for (wchar_t id : order)
            expected.push_back(host.GetObject({id}));
        EXPECT_EQ(host.GetChildren(), expected) << commands;
    }

    // Without an id the command acts on the host. The second one switches batching on again but
    // names no layer, so the 3 from the first stays.
    ScriptProbe& host =
        Play("<batch enable='0' batch='3'/><batch/><add id='o' image=''/><batch id='o' batch='2'/>");
    EXPECT_EQ(host.mFlagsMod.added, WidgetFlags::Batching);
    EXPECT_EQ(host.mBatchLayer, 3);
    EXPECT_EQ(Object(L"o")->mBatchLayer, 2);
}

TEST_F(CommandsTest, MergingAndWritingLeaveSharedImagesAlone) {
    Play("<add id='w' image='red' x='100' y='100'/><add id='o' image='blue' x='110' y='110'/>"
         "<merge id='o' with='w'/><add textbox='box' width='20' height='20' to='w' x='170' y='100'/>");
    // The merged object is painted into "w" and is no longer a child of its own.
    EXPECT_THAT(mHost->GetChildren(), ElementsAre(Object(L"w")));
    EXPECT_EQ(PixelAt(*Render(), 115, 115), kBluePixel);
    // The box is placed in the host's coordinates, not those of "w": its middle is at 170 + 10,
    // 100 + 10, where the blue piece shows.
    EXPECT_EQ(PixelAt(*Render(), 180, 110), kBluePixel);
    // The picture from the image table is still red all over, so the painting went to a copy that
    // belongs to "w".
    EXPECT_EQ(PaintedBounds(*LookupImage(L"red"), kRedPixel), Rect());
}

TEST_F(CommandsTest, TextsAreLookedUpWrappedAndAligned) {
    LocalizationTable.Set(L"greeting", L"Hello [player]");
    // The name is the placeholder itself, so a replacement that scanned its own result again would
    // never finish.
    mApp.mPlayerName = L"[player]";
    Play("<add id='t' text='greeting' width='100' x='200' y='50' align='center' justification='right' "
         "padding-bottom='3' green='0'/>");
    // The text is 140 wide and wraps at 100 into lines of 50 and 80. With 4 of padding on each
    // side that is 88 by 48, and `padding-bottom` adds 3 to the height. Centring 88 on 200 gives
    // 156.
    EXPECT_EQ(Object(L"t")->GetRect(), Rect(156, 46, 88, 51));
    // Measuring goes through the font too.
    const FakeFont::Drawn& firstLine = mFont->mDrawn.end()[-2];
    EXPECT_EQ(firstLine.text, L"Hello");
    // Right justification shifts the shorter line by 80 - 50, plus the 4 of padding.
    EXPECT_EQ(firstLine.x, 34);
    EXPECT_EQ(firstLine.color, Color(255, 0, 255));
    EXPECT_EQ(mFont->mDrawn.back().text, L"[player]");

    const auto picture = SolidImage(200, 100);
    {
        Graphics g(picture.get());
        g.SetFont(mFont);
        DrawFramedTextBox(&g, L"box", 100, 50, 0, 0, 0, 1, L"abcd", kJustifyLeft);
    }
    // The text is 40 by 20 and the frame adds 5 all round, which makes 50 by 30. The box is
    // centred on 100 and its bottom edge is at 50.
    EXPECT_EQ(PaintedBounds(*picture), Rect(75, 20, 50, 30));
}

TEST_F(CommandsTest, NumbersWatchOnlyWhatTheHostOffers) {
    // Static because the host is given its address, which has to stay valid for as long as a
    // widget reads it.
    static constexpr int kScore = 42;
    ScriptProbe& host =
        Play("<hold/><add id='n' template='%d!' lookup='0' integer='score' y='50' valign='bottom'/>"
             "<add id='address' template='%d' lookup='0' integer='4096'/>");
    host.SetWatchedInteger(L"score", &kScore);
    host.Step(true);
    Tick();
    EXPECT_EQ(static_cast<NumericalTextWidget*>(Object(L"n"))->GetText(), L"42!");
    EXPECT_EQ(Object(L"n")->mY, 45);
    // Only offered names count: a bare number is looked up like any other name and is not taken
    // for an address.
    ExpectWarnings({"no integer \"4096\""});
}

TEST_F(CommandsTest, SparklesLandOnTheirTarget) {
    // Fifty of each, because the places are random. With no radius they spread over the whole
    // target; a radius of 5 keeps them between 45 and 55 across and 15 and 25 down, around the
    // centre at 50, 20.
    Play("<add id='a' image='red'/><add id='b' image='red'/><start-loop count='50'/>"
         "<sparkle target='a'/><sparkle target='b' radius='5'/><end-loop/>");
    for (const auto& [id, area] :
         {std::pair(L"a", Rect(0, 0, 100, 40)), std::pair(L"b", Rect(45, 15, 11, 11))}) {
        EXPECT_EQ(Object(id)->GetChildren().size(), 50u);
        for (const Widget* sparkle : Object(id)->GetChildren())
            EXPECT_TRUE(area.Contains(sparkle->mX, sparkle->mY));
    }
}

TEST_F(CommandsTest, SoundsAndMusic) {
    audio::SoundManager& sounds = *mApp.mSoundManager;
    const int id = sounds.GetFreeSoundId();
    WriteFile("sizzle.wav", MakeWave(std::vector<int16_t>(100, 1000)));
    ASSERT_TRUE(sounds.LoadSound(id, "sizzle"));
    SoundTable.Set(L"sizzle", id);
    WriteFile("tune.ogg", ReadFile(FixturePath("audio/left-then-right.ogg")));
    ASSERT_TRUE(mApp.mMusicInterface->LoadMusic(1, "tune.ogg"));
    mApp.mMusicInterface->PlayMusic(1);
    // Looks at the last of 1000 frames, by which time a single play of the short sound has run
    // out. Only a loop or music can still be heard there.
    const auto isSilent = [] { return audio::Mixer::Shared()->Render(1000).back().left == 0; };

    ScriptProbe& host = Play("<sound name='sizzle'/><sound name='sizzle'/><sound name='typo'/><pause-music/>"
                             "<hold/><start-soundloop name='sizzle'/><hold/><stop-soundloop name='sizzle'/>"
                             "<hold/><resume-music/>");
    // Two requests for the same sound in one step count as one play, and the unknown name does not
    // stop the script.
    EXPECT_EQ(sounds.GetPlayCount(id), 1);
    EXPECT_TRUE(isSilent());
    host.Step(true);
    // The loop is what sounds here, as the music is still paused.
    EXPECT_FALSE(isSilent());
    host.Step(true);
    EXPECT_TRUE(isSilent());
    host.Step(true);
    EXPECT_TRUE(mApp.mMusicInterface->IsPlaying(1));
    ExpectWarnings({"no sound \"typo\""});
}

} // namespace
} // namespace larkmead::test
