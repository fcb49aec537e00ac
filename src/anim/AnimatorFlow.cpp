// The commands that wait, loop or run other scripts.
#include "anim/Animator.h"

#include "anim/AnimationWidget.h"
#include "anim/Commands.h"

#include <algorithm>
#include <set>

namespace larkmead {

namespace {

/// Scripts that load one another would otherwise grow without end.
constexpr int kMaxLoads = 10'000;
// This limits the size of one expanded script, which a few large loads could reach long before
// kMaxLoads does. The load command about to be replaced still counts towards the sum.
constexpr size_t kMaxExpandedCommands = 20'000;

} // namespace

// The result points into a static table, so it stays valid. Null means that the tag is not one of
// the flow commands.
const Animator::FlowCommand* Animator::FindFlowCommand(std::wstring_view tag) {
    static const FlowCommand kCommands[] = {
        {L"wait", {}, &Animator::Wait, true},
        {L"wait-for-animations", {}, &Animator::WaitForAnimations, true},
        {L"pause", {L"time"}, &Animator::Pause, true},
        {L"persist", {}, &Animator::Persist, true},
        {L"stop", {}, &Animator::Stop},
        {L"start-loop", {}, &Animator::StartLoop},
        {L"end-loop", {}, &Animator::EndLoop},
        {L"break", {}, &Animator::Break},
        {L"continue", {}, &Animator::Continue},
        {L"play", {L"animation"}, &Animator::Play},
        {L"load", {L"animation"}, &Animator::Load},
        {L"load-after", {L"animation"}, &Animator::LoadAfter},
    };
    const auto* command = std::ranges::find(kCommands, tag, &FlowCommand::tag);
    return command == std::end(kCommands) ? nullptr : command;
}

// IsBusy looks at named objects alone, so a moving object without a name does not hold the script
// up here.
Animator::Flow Animator::Wait() {
    if (!IsBusy())
        return Flow::Next;
    mWaitState = AnimatorWaitState::WaitObjects;
    return Flow::Wait;
}

// Unlike Wait, this does not look first whether there is anything to wait for, so it returns
// Flow::Wait even when no child is running.
Animator::Flow Animator::WaitForAnimations() {
    mWaitState = AnimatorWaitState::WaitChildren;
    return Flow::Wait;
}

Animator::Flow Animator::Pause() {
    mPauseCount = GetIntAttribute(L"time");
    // A count of 0 or less must not go on to the Paused state, because that pair is what Persist
    // uses for its own hold.
    if (mPauseCount <= 0)
        return Flow::Next;
    mWaitState = AnimatorWaitState::Paused;
    return Flow::Wait;
}

Animator::Flow Animator::Persist() {
    mPauseCount = 0;
    // The state is complete before the listener is told, so a listener that looks at the animator
    // finds it already holding.
    mWaitState = AnimatorWaitState::Paused;
    if (mAnimationListener)
        mAnimationListener->OnAnimationPersisting(GetHostId());
    return Flow::Wait;
}

Animator::Flow Animator::Stop() {
    SkipToEnd();
    return Flow::Wait;
}

Animator::Flow Animator::StartLoop() {
    // The stored position is that of the start-loop command itself. EndLoop jumps back to it and
    // returns Flow::Next, so the command is stepped over and the loop is not pushed a second time.
    mLoops.push_back({mPosition, GetIntAttribute(L"count")});
    return Flow::Next;
}

Animator::Flow Animator::EndLoop() {
    if (mLoops.empty()) {
        ReportProblem(L"no loop is open");
        return Flow::Next;
    }
    ScriptLoop& loop = mLoops.back();
    // With a count of 3, the first two passes leave 2 and 1 and jump back; the third reaches 0 and
    // drops the loop, so the body runs three times. A count of 0 or less is never lowered, and
    // such a loop goes on until Break sets it to 1.
    if (loop.count > 0 && --loop.count == 0)
        mLoops.pop_back();
    else
        SetPosition(loop.start);
    return Flow::Next;
}

// A count of 1 makes the coming end-loop lower it to 0 and close the loop instead of jumping back.
Animator::Flow Animator::Break() {
    if (!mLoops.empty())
        mLoops.back().count = 1;
    return Continue();
}

// Stops on the end-loop without running it. Flow::Stay leaves the position there, so that EndLoop
// itself decides whether there is another pass.
Animator::Flow Animator::Continue() {
    while (!IsAtEnd() && GetAttribute(kTagKey) != L"end-loop")
        Advance();
    return Flow::Stay;
}

Animator::Flow Animator::Play() {
    static const std::set<std::wstring> kOwnAttributes = {kTagKey, L"id", L"animation", L"x", L"y", L"z"};
    if (!CanCreateObject())
        return Flow::Next;

    // Looked up here, so that a wrong name is reported once, with the place where it stands.
    const ScriptRecord& script = FindScript(GetAttribute(L"animation"));
    auto* child = new AnimationWidget(script, GetIntAttribute(L"x"), GetIntAttribute(L"y"));
    child->mZOrder = GetIntAttribute(L"z");
    child->mWatchedIntegers = mWatchedIntegers;
    // The remaining attributes become variables of the child. GetAttribute replaces names of this
    // script's variables first, since the child cannot see them: with v set to 3, speed="v" gives
    // the child a speed of 3.
    for (const auto& [key, value] : GetCommand().attributes)
        if (!kOwnAttributes.contains(key))
            child->SetVariable(key, GetAttribute(key));

    // Filling in the child field is what makes HasRunningChildren count this object. The named
    // branch below also marks the entry for ClearObjects, which adding to the layer alone does
    // not.
    Track(child).child = child;
    if (HasAttribute(L"id"))
        AddObject(GetAttribute(L"id"), child);
    else
        mLayer->AddWidget(child);
    return Flow::Next;
}

Animator::Flow Animator::Load() {
    ExpandLoadCommand();
    return Flow::Stay;
}

// Replaces the load command with the commands of the script it names. For A, load, B at position 1
// and a loaded script X, Y, the list becomes A, X, Y, B, and position 1 now holds X.
void Animator::ExpandLoadCommand() {
    if (IsAtEnd())
        return;
    Script& script = mScripts[mPosition.script];
    // The attribute has to be read before the erase below, which destroys the command that holds
    // it.
    const ScriptRecord& loaded = FindScript(GetAttribute(L"animation"));
    const bool endless = &loaded == script.record || ++script.loadCount > kMaxLoads ||
                         script.GetCommands().size() + loaded.elements.size() > kMaxExpandedCommands;
    if (endless)
        ReportProblem(L"a script cannot load itself");

    // The record's own elements are left alone; the first load gives this script a list of its own
    // to change.
    if (!script.expanded)
        script.expanded = script.record->elements;
    ScriptElements& commands = *script.expanded;
    // The load command goes even when the load is refused. Otherwise Flow::Stay would bring the
    // script back to it again and again.
    const auto place = commands.erase(commands.begin() + mPosition.command);
    if (!endless)
        commands.insert(place, loaded.elements.begin(), loaded.elements.end());
    // The index is the same, but another command stands there now, or none if the load was last
    // and brought nothing in.
    SetPosition(mPosition);
}

Animator::Flow Animator::LoadAfter() {
    AppendByName(GetAttribute(L"animation"));
    return Flow::Next;
}

} // namespace larkmead
