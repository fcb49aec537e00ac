/*
 * Plays short command scripts in a ScriptedMinigame and checks how waits, drags, timers and traces
 * move the script on, and how that becomes progress and a score. Command and its helpers build the
 * script elements, Play installs them as the step and shows the game, and simulated mouse input
 * with ticks drives it. A script runs through its commands until one makes it wait; the player's
 * action then resumes it, and the step finishes when the script ends.
 */
#include "cooking/ScriptedMinigame.h"

#include "cooking/DraggableWidget.h"
#include "cooking/MinigameFixture.h"
#include "cooking/Path.h"
#include "data/Localization.h"
#include "widgets/DynamicWidget.h"

namespace larkmead::test {
namespace {

// The map is taken by value so the tag can be added under kTagKey, where a script element keeps
// its command name beside its other attributes.
ScriptElement Command(const std::wstring& tag, AttributeMap attributes = {}) {
    attributes[kTagKey] = tag;
    return {attributes};
}

// The given x is the button's centre and y its top edge: with the 40 by 40 spoon, 200 and 300 put
// its corner at 180, 300.
ScriptElement Button(const std::wstring& id = L"b", int x = 200, int y = 300) {
    return Command(
        L"add-button",
        {{L"id", id}, {L"image", L"spoon"}, {L"x", std::to_wstring(x)}, {L"y", std::to_wstring(y)}});
}

ScriptElement WaitFor(const std::wstring& id = L"b") {
    return Command(L"wait-for-button", {{L"id", id}});
}

ScriptElement Loop(int count) {
    return Command(L"start-loop", {{L"count", std::to_wstring(count)}});
}

const ScriptElement kEndLoop = Command(L"end-loop");

class ScriptedMinigameTest : public MinigameTest {
protected:
    ScriptedMinigameTest() {
        AddSolidImage(L"TopHud", 800, 60);
        AddSolidImage(L"spoon", 40, 40);
        AddSolidImage(L"bottomhud_wood", 800, 50);
        // The general drag tolerance; the drop test gives its command a smaller one of its own.
        IntConstantTable.Set(L"drag_tolerance", 30);
    }

    // Puts an empty element in front, because a step's first element holds the step's own
    // attributes and not a command. The result is a weak reference, which tests can still query
    // after the dialog is gone.
    WeakRef<ScriptedMinigame> Play(ScriptElements commands, bool countedSkillTest = false) {
        commands.insert(commands.begin(), ScriptElement{});
        SetStep(std::move(commands), L"test-step", countedSkillTest);
        auto game = Show(new ScriptedMinigame(mRun.get(), true, true));
        Tick(2); // the start overlay has no script here, so it ends at once
        return game;
    }

    // Looks the id up before indexing, so an unknown one gives null instead of adding an empty
    // entry to the map.
    ActiveWidget* ButtonOf(ScriptedMinigame& game, const std::wstring& id = L"b") {
        return game.mScriptButtons.contains(id) ? game.mScriptButtons[id] : nullptr;
    }

    void ClickOn(const Widget& widget) {
        Click(mApp, widget.mX + widget.mWidth / 2, widget.mY + widget.mHeight / 2);
        Tick();
    }
};

// The item total is worked out from the script before it is played. Three waits in a loop of two
// plus one make 7, as do nested loops of 2 and 3 plus one. A loop with count 0 or none has its
// body counted once, hence 1 + 1 = 2, and a drag counts like a wait.
TEST_F(ScriptedMinigameTest, CountsTheWaitsThroughLoopsAndLoads) {
    AddScript(L"two-waits", {WaitFor(), WaitFor()});
    struct Case {
        const char* what;
        ScriptElements commands;
        int items;
    };
    const Case cases[] = {
        {"three in a loop of two, one after",
         {Loop(2), WaitFor(), WaitFor(), WaitFor(), kEndLoop, WaitFor()},
         7},
        {"nested", {Loop(2), Loop(3), WaitFor(), kEndLoop, kEndLoop, WaitFor()}, 7},
        {"loaded", {Loop(2), Command(L"load", {{L"animation", L"two-waits"}}), kEndLoop}, 4},
        {"endless loop", {Loop(0), WaitFor(), kEndLoop, WaitFor()}, 2},
        {"loop without count", {Command(L"start-loop"), WaitFor(), kEndLoop, WaitFor()}, 2},
        {"drags too", {Command(L"drag-button", {{L"id", L"b"}}), WaitFor()}, 2},
    };
    for (const auto& [what, commands, items] : cases) {
        ScriptElements script{Button()};
        script.insert(script.end(), commands.begin(), commands.end());
        auto game = Play(script);
        EXPECT_EQ(game->mItemCount, items) << what;
        EXPECT_EQ(game->mHudMode, Minigame::kProgressBarHud) << what;
        mApp.RemoveDialog(game.Get());
        Tick();
    }
    // Loading inside the loop must not alter the stored script: it keeps its two waits for the
    // next step that loads it.
    EXPECT_EQ(AnimationScriptMap.FindEntry(L"two-waits")->elements.size(), 2u);
    EXPECT_EQ(CategoryList[0].recipes[0].steps[0].elements.size(), 4u) << "the step record keeps its load";
}

// With two waits each is worth half. Pressing "c" while "b" is awaited neither counts nor is
// remembered, so "c" has to be pressed again later.
TEST_F(ScriptedMinigameTest, PressedButtonsCountAsTheScriptMovesOn) {
    auto game = Play({Button(), Button(L"c", 400), WaitFor(), WaitFor(L"c")});
    EXPECT_EQ(game->GetWaitState(), ScriptedMinigame::kWaitForPress);
    EXPECT_TRUE(game->mIntroRunning || game->mPlaying) << "the start overlay comes with the first wait";
    ClickOn(*ButtonOf(*game, L"c"));
    EXPECT_EQ(game->mProgress, 0) << "not the button waited for";
    ClickOn(*ButtonOf(*game));
    EXPECT_DOUBLE_EQ(game->mProgress, 0.5);
    ClickOn(*ButtonOf(*game, L"c"));
    EXPECT_DOUBLE_EQ(game->mProgress, 1) << "the last wait counts at the end of the script";
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(game->GetScore(), 100);
}

// During a pause neither a direct OnButtonPress nor a real click may move the script position;
// only the passing time ends the pause.
TEST_F(ScriptedMinigameTest, PressOutsideAWaitDoesNotResume) {
    auto game = Play({Button(), Command(L"pause", {{L"time", L"100"}}), WaitFor()});
    ActiveWidget* button = ButtonOf(*game);
    const ScriptPosition before = game->GetPosition();
    game->OnButtonPress(button->mId);
    ClickOn(*button);
    EXPECT_EQ(game->GetPosition(), before);
    EXPECT_EQ(game->GetWaitState(), AnimatorWaitState::Paused);
}

// The button is gripped at its centre, 200, 320, so the pointer shows where its centre lands.
// Dropped at 510 it is 10 from the target and snaps to it. At 525 it is 25 away, inside the
// general 30 but beyond the command's own 20, and returns home.
TEST_F(ScriptedMinigameTest, DropWithinTheToleranceSnapsOntoTheTarget) {
    for (const auto& [dropX, snaps] : {std::pair(510, true), {525, false}}) {
        auto game = Play({Button(L"b", 200, 300),
                          Command(L"drag-button",
                                  {{L"id", L"b"}, {L"x", L"500"}, {L"y", L"320"}, {L"tolerance", L"20"}})});
        ActiveWidget* button = ButtonOf(*game);
        MouseMove(mApp, 200, 320);
        MouseDown(mApp, 200, 320);
        MouseMove(mApp, 350, 320);
        MouseMove(mApp, dropX, 320);
        MouseUp(mApp, dropX, 320);
        Tick(100);
        if (snaps) {
            EXPECT_EQ(Point(button->mX + 20, button->mY + 20), Point(500, 320));
            EXPECT_TRUE(game->IsFinished());
        } else {
            EXPECT_EQ(Point(button->mX, button->mY), Point(180, 300)) << "back home";
            EXPECT_EQ(game->GetWaitState(), ScriptedMinigame::kWaitForDrag);
        }
        mApp.RemoveDialog(game.Get());
        Tick();
    }
}

// Play has already used 2 ticks, so 497 more make 499, one short of the timer's 500, and the next
// 5 go past it. The "lose" command then ends the step with a mistake.
TEST_F(ScriptedMinigameTest, TimerSwitchesToItsAnimationWhileTheScriptWaits) {
    AddScript(L"too-late", {Command(L"lose")});
    auto game =
        Play({Command(L"timer-load", {{L"time", L"500"}, {L"animation", L"too-late"}}), Button(), WaitFor()});
    Tick(497);
    EXPECT_FALSE(game->IsFinished());
    Tick(5);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(game->mMistakes, 1);
    EXPECT_EQ(game->mProgress, 0) << "the wait that was cut short counts nothing";
    EXPECT_EQ(game->GetScore(), 0);
}

// Both the timer's 50 and the "finished" script's pause of 100 fit within the 200 ticks. A timer
// still active would run "lose" and add a mistake to a step already scored at 100.
TEST_F(ScriptedMinigameTest, AFinishedStepsTimerDoesNothing) {
    AddScript(L"too-late", {Command(L"lose")});
    AddScript(L"finished", {Command(L"pause", {{L"time", L"100"}})});
    auto game =
        Play({Command(L"timer-load", {{L"time", L"50"}, {L"animation", L"too-late"}}), Button(), WaitFor()});
    ClickOn(*ButtonOf(*game));
    ASSERT_TRUE(game->IsFinished());
    EXPECT_EQ(game->GetScore(), 100);
    Tick(200); // the timer's time passes under the finish overlay and after it
    EXPECT_EQ(game->mMistakes, 0);
    EXPECT_EQ(game->GetScore(), 100);
}

// Three passes with one added progress and one loop end each make 3 + 3 = 6. The button press adds
// nothing to this count.
TEST_F(ScriptedMinigameTest, CountedSkillTestCountsLoopEndsAndAddedProgress) {
    auto game = Play({Loop(3), Command(L"add-progress"), kEndLoop, Button(), WaitFor()}, true);
    EXPECT_EQ(game->mHudMode, Minigame::kNoHud);
    ClickOn(*ButtonOf(*game));
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(game->mSuccessCount, 6);
}

TEST_F(ScriptedMinigameTest, TracesHoldTheScriptUntilDone) {
    // Adds one command of its own to show how a derived step joins in: it returns true for a tag
    // it handled and passes the others to the base class.
    struct TraceStep : ScriptedMinigame {
        using ScriptedMinigame::ScriptedMinigame;
        bool HandleCustomCommand(std::wstring& tag) override {
            if (tag == L"trace") {
                SettlePendingWait();
                mLastTag = tag;
                AddLineTrace();
                return true;
            }
            return ScriptedMinigame::HandleCustomCommand(tag);
        }
    };
    // Set up without Play, which would create a plain ScriptedMinigame. The line starts at 200,
    // 300 and its dx of 300 ends it at 500, 300, the two points traced below.
    SetStep({{}, Command(L"trace", {{L"x", L"200"}, {L"y", L"300"}, {L"dx", L"300"}, {L"dy", L"0"}})});
    auto game = Show(new TraceStep(mRun.get(), true, true));
    Tick(2);
    EXPECT_EQ(game->GetWaitState(), ScriptedMinigame::kWaitForTrace);
    ASSERT_NE(game->mCurrentPath, nullptr);
    Trace({{200, 300}, {500, 300}});
    EXPECT_EQ(game->mCurrentPath, nullptr);
    EXPECT_TRUE(game->IsFinished());
}

TEST_F(ScriptedMinigameTest, SceneCommandsTakeEffectWithoutWaiting) {
    AddSolidImage(L"counter", 100, 50);
    AddSolidImage(L"directionalarrow_head_right", 20, 30);
    AddSolidImage(L"directionalarrow_body", 10, 10);
    AddSolidImage(L"directionalarrow_tail", 10, 10);
    LocalizationTable.Set(L"stir_now", L"Stir now!");
    // The arrow runs from 300, 300 up by 100, so its middle lies at y 250 and its rotation is 90.
    // Speed 0 moves the button at once, and here x is its left edge, unlike in add-button.
    auto game = Play(
        {Command(L"add-background", {{L"image", L"counter"}, {L"x", L"10"}, {L"y", L"20"}}),
         Command(L"chef-message", {{L"text", L"stir_now"}}),
         Command(L"add-arrow",
                 {{L"id", L"hint"}, {L"x", L"300"}, {L"y", L"300"}, {L"dx", L"0"}, {L"dy", L"-100"}}),
         Button(), Command(L"move-button", {{L"id", L"b"}, {L"x", L"600"}, {L"speed", L"0"}}), WaitFor()});
    ASSERT_EQ(game->mDecorations.size(), 1u);
    EXPECT_EQ(game->mTitleText, L"Stir now!");
    DynamicWidget* arrow = game->GetObject(L"hint");
    ASSERT_NE(arrow, nullptr);
    EXPECT_DOUBLE_EQ(arrow->GetRotation(), 90) << "pointing up";
    EXPECT_EQ(arrow->GetCenterY(), 250);
    EXPECT_EQ(ButtonOf(*game)->mX, 600);
}

} // namespace
} // namespace larkmead::test
