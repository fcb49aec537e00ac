// The list of scripts, the position in it, and running its commands.
#include "anim/Animator.h"

#include "anim/AnimationStats.h"
#include "anim/Commands.h"
#include "platform/os/Log.h"
#include "platform/text/Format.h"
#include "widgets/DynamicWidget.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace larkmead {

namespace {

/// A script that runs this many commands in one update without waiting goes on at the next update, so that
/// the game stays responsive. The second limit includes the children it starts meanwhile.
constexpr int kMaxStepWork = 100'000;
constexpr int kMaxNestedWork = 500'000;

/// Commands after which a script may stand still, or leave the loop they are in.
bool IsHoldingCommand(std::wstring_view tag) {
    // "load" is among them because the commands it brings in may themselves wait.
    static const std::set<std::wstring_view> kTags = {
        L"wait", L"wait-for-animations", L"pause", L"persist", L"stop", L"break", L"load"};
    return kTags.contains(tag);
}

// Both are shared by all animators. Only the outermost `Step` resets the work, so a script and the
// children it starts draw on one budget.
int gStepDepth = 0;
int gNestedWork = 0;

template <typename Command>
class CommandIndex {
public:
    // `emplace` keeps the first entry, so for a tag that is in two tables the earlier table wins.
    CommandIndex(std::initializer_list<std::span<const Command>> tables) {
        for (std::span<const Command> table : tables)
            for (const Command& command : table)
                mCommands.emplace(command.tag, &command);
    }

    const Command* Find(std::wstring_view tag) const {
        const auto entry = mCommands.find(tag);
        return entry == mCommands.end() ? nullptr : entry->second;
    }

private:
    // Points into the tables, which must therefore outlive the index.
    std::unordered_map<std::wstring_view, const Command*> mCommands;
};

} // namespace

void Animator::Start(const ScriptRecord& script) {
    // Objects, variables and the current layer stay as they are; only the position, the loops and
    // the wait start afresh.
    mScripts = {{&script}};
    Begin(0);
}

void Animator::StartByName(const std::wstring& name) {
    Start(FindScript(name));
}

void Animator::Append(const ScriptRecord& script) {
    // Must be read before the push. After `SkipToEnd` on a list of one script the position is {1,
    // 0}, which the new entry would turn into a valid place.
    const bool ended = IsAtEnd();
    mScripts.push_back({&script});
    if (ended)
        Begin(mScripts.size() - 1);
}

void Animator::AppendByName(const std::wstring& name) {
    Append(FindScript(name));
}

void Animator::Queue(const ScriptRecord& script) {
    if (!mScripts.empty() && IsEndedOrParked()) {
        // The first script is kept even though it is over, because `Restart` and
        // `RestartIfRunning` go by it. Skipping to the end then makes `Append` begin the new
        // script at once. A script that is still running is left alone, and the new one waits its
        // turn.
        mScripts.erase(mScripts.begin() + 1, mScripts.end());
        Animator::SkipToEnd();
    }
    Append(script);
}

void Animator::QueueByName(const std::wstring& name) {
    Queue(FindScript(name));
}

bool Animator::RestartIfRunning(const std::wstring& name) {
    if (mScripts.empty() || mScripts.front().record->name != name)
        return false;
    Restart();
    return true;
}

void Animator::Restart() {
    // The objects go first, so that the script does not meet its own old ones by name. `Start`
    // gets the record and not the list entry, which it replaces; what "load" had expanded is
    // dropped with it.
    ClearObjects(false);
    if (!mScripts.empty())
        Start(*mScripts.front().record);
}

void Animator::SkipToEnd() {
    mGoesOnNextUpdate = false;
    mWaitState = AnimatorWaitState::Running;
    mPosition = {mScripts.size(), 0};
}

void Animator::Begin(size_t scriptIndex) {
    mPosition = {scriptIndex, 0};
    mLoops.clear();
    mPauseCount = 0;
    mGoesOnNextUpdate = false;
    mWaitState = AnimatorWaitState::Running;
    // A command may have led here from inside `RunCommands`. The new serial tells that outer step
    // to return instead of advancing the new position.
    ++mStepSerial;
    // Outside a manager nothing runs yet: the position stays on the first command until
    // `AddedToManager` steps it.
    if (IsAtEnd())
        OnScriptEmpty();
    else if (IsHostInManager())
        Step(false);
}

const ScriptRecord& Animator::FindScript(const std::wstring& name) const {
    // The parser writes the name into the record, so the empty record stored for an unknown name
    // is recognised by the mismatch.
    const ScriptRecord& script = GetAnimationScript(name);
    if (script.name != name)
        ReportProblem(L"there is no animation script \"" + name + L"\"");
    return script;
}

bool Animator::IsEndedOrParked() const {
    // A "pause" that still counts has a positive count; zero in this state means parked, and
    // `Tick` never resumes that.
    return IsAtEnd() || (mWaitState == AnimatorWaitState::Paused && mPauseCount == 0);
}

bool Animator::IsAtEnd() const {
    return IsAtEnd(mPosition);
}

bool Animator::IsAtEnd(ScriptPosition position) const {
    return position.script >= mScripts.size() ||
           position.command >= mScripts[position.script].GetCommands().size();
}

bool Animator::IsOnLastCommand() const {
    return IsAtEnd(Settle({mPosition.script, mPosition.command + 1}));
}

ScriptPosition Animator::Settle(ScriptPosition position) const {
    // With scripts of 3 and 2 commands, {0, 3} becomes {1, 0}, and empty scripts in between are
    // passed over. {1, 2} stays as it is, which is the end.
    while (IsAtEnd(position) && position.script + 1 < mScripts.size())
        position = {position.script + 1, 0};
    return position;
}

void Animator::SetPosition(ScriptPosition position) {
    mPosition = Settle(position);
}

void Animator::Advance() {
    if (!IsAtEnd())
        SetPosition({mPosition.script, mPosition.command + 1});
}

const ScriptElement& Animator::GetCommand() const {
    static const ScriptElement kNone;
    return IsAtEnd() ? kNone : mScripts[mPosition.script].GetCommands()[mPosition.command];
}

void Animator::Tick() {
    if (mGoesOnNextUpdate) {
        // The limit stopped the step before the current command ran, so advancing here would lose
        // that command.
        Step(false);
        return;
    }
    // The count drops by one per update: a count of 3 resumes at the third. `HostWait` and the
    // host's own states match none of these conditions and need a call of `Step`.
    const bool resume = (mWaitState == AnimatorWaitState::Paused && mPauseCount > 0 && --mPauseCount == 0) ||
                        (mWaitState == AnimatorWaitState::WaitObjects && !IsBusy()) ||
                        (mWaitState == AnimatorWaitState::WaitChildren && !HasRunningChildren());
    // The position is still on the command that waited, so it is passed first.
    if (resume)
        Step(true);
}

bool Animator::Step(bool advanceFirst) {
    if (gStepDepth++ == 0)
        gNestedWork = 0;
    const bool waiting = RunCommands(advanceFirst);
    --gStepDepth;
    return waiting;
}

void Animator::AddWork(int commands) {
    if (gStepDepth == 0)
        return;
    mStepWork += commands;
    gNestedWork += commands;
}

bool Animator::RunCommands(bool advanceFirst) {
    // The local copy is compared with the member after each command. They differ once a nested
    // `Step` or `Begin` on this animator has taken over, and this step must then leave the
    // position alone.
    const unsigned serial = ++mStepSerial;
    mStepWork = 0;
    mGoesOnNextUpdate = false;
    mWaitState = AnimatorWaitState::Running;
    if (advanceFirst)
        Advance();

    while (!IsAtEnd()) {
        AddWork(1);
        // Tested before the command runs: after 100,000 plain commands the next one trips the
        // limit and becomes the first of the next update.
        if (mStepWork > kMaxStepWork || gNestedWork > kMaxNestedWork) {
            if (CanNeverWait()) {
                // It ends in the ordinary way, so that whoever waits for it can go on.
                ReportProblem(L"the script runs on without ever waiting and was ended");
                // This alone would not call `OnScriptFinished`; leaving the loop reaches the call
                // below it.
                Animator::SkipToEnd();
                break;
            }
            // A long script that does end: the rest of it runs at the next updates.
            if (!std::exchange(mReportedLongRun, true))
                ReportProblem(L"the script runs long without waiting; it goes on at the next update");
            mGoesOnNextUpdate = true;
            return true;
        }

        Flow flow = Flow::Next;
        if (PassesGuards()) {
            // A copy, because the host may empty it to say that it has dealt with the command. The
            // host may also restart or end the script in that call, hence the checks before the
            // built-in command runs.
            std::wstring tag = GetAttribute(kTagKey);
            if (HandleCustomCommand(tag))
                flow = Flow::Wait;
            else if (!tag.empty() && serial == mStepSerial && !IsAtEnd())
                flow = RunBuiltInCommand(tag);
        }

        // The host or the listener has restarted or resumed the script from inside the command.
        if (serial != mStepSerial)
            return flow == Flow::Wait || !IsAtEnd();
        if (flow == Flow::Wait) {
            // Built-in waits have set their own state by now, and a host may have stored one of
            // its own. Only a wait without any becomes `HostWait`.
            if (mWaitState == AnimatorWaitState::Running && !IsAtEnd())
                mWaitState = AnimatorWaitState::HostWait;
            return true;
        }
        // After `Stay` the position is left as the command set it.
        if (flow == Flow::Next)
            Advance();
    }

    mWaitState = AnimatorWaitState::Running;
    // Comes last, because the host may leave its parent or start another script from here.
    OnScriptFinished();
    return false;
}

bool Animator::MayWaitOrLeave(std::span<const ScriptElement> commands) {
    // A tag the engine does not know may be one of the host's own commands, which can hold the script.
    return std::ranges::any_of(commands, [](const ScriptElement& command) {
        const std::wstring& tag = command.Tag();
        return !tag.empty() && (IsHoldingCommand(tag) || !IsBuiltInCommand(tag));
    });
}

bool Animator::CanNeverWait() const {
    // An endless loop without a command that can hold the script or leave the loop.
    for (const ScriptLoop& loop : mLoops) {
        if (loop.count > 0 || loop.start.script >= mScripts.size())
            continue;
        const ScriptElements& commands = mScripts[loop.start.script].GetCommands();
        int depth = 0;
        for (size_t i = loop.start.command; i < commands.size(); ++i) {
            const std::wstring& tag = commands[i].Tag();
            // A loop nested in a loop gives the depths 1, 2, 1, 0, so zero marks the matching end.
            // This relies on `loop.start` being the "start-loop" command itself.
            depth += tag == L"start-loop" ? 1 : tag == L"end-loop" ? -1 : 0;
            if (depth == 0) {
                const auto body = std::span(commands).subspan(loop.start.command, i - loop.start.command);
                // One holding command spares the loop, even if its guards never let it run. Such a
                // script is spread over updates and not ended.
                if (!MayWaitOrLeave(body))
                    return true;
                break;
            }
        }
    }
    // A script that appends itself again and again without ever standing still.
    if (mPosition.script < mScripts.size()) {
        const Script& current = mScripts[mPosition.script];
        // The same record earlier in the list means that the script has already had its turn and
        // was added again.
        for (size_t i = 0; i < mPosition.script; ++i)
            if (mScripts[i].record == current.record && !MayWaitOrLeave(current.GetCommands()))
                return true;
    }
    return false;
}

bool Animator::PassesGuards() const {
    // A command without either attribute runs. A literal other than "true" or "1" counts as false,
    // so an "if" of "yes" skips the command unless a variable has that name.
    return GetBoolAttributeOr(L"if", true) && !GetBoolAttribute(L"unless");
}

namespace {

const CommandIndex<ObjectCommand>& ObjectCommands() {
    static const CommandIndex<ObjectCommand> kCommands{GetLookCommands(), GetMotionCommands(),
                                                       GetObjectLayerCommands()};
    return kCommands;
}

const CommandIndex<PlainCommand>& PlainCommands() {
    static const CommandIndex<PlainCommand> kCommands{GetLayerCommands(), GetVariableCommands(),
                                                      GetSoundAndSignalCommands()};
    return kCommands;
}

} // namespace

bool Animator::IsBuiltInCommand(std::wstring_view tag) {
    // The two creation tags are spelled out because `FindCreationCommand` needs an animator, which
    // a static method does not have.
    return FindFlowCommand(tag) || ObjectCommands().Find(tag) || PlainCommands().Find(tag) || tag == L"add" ||
           tag == L"add-rect";
}

Animator::Flow Animator::RunBuiltInCommand(const std::wstring& tag) {
    const CommandIndex<ObjectCommand>& kObjectCommands = ObjectCommands();
    const CommandIndex<PlainCommand>& kPlainCommands = PlainCommands();
    const auto run = [this](const auto& command, auto&... object) {
        // A missing attribute is only reported; the command still runs.
        ReportMissing(command.required);
        command.run(*this, object...);
        return Flow::Next;
    };

    // Comes before the lookup of "id", which here names the object to be made. An older object of
    // that name must not get the command skipped.
    if (const PlainCommand* creation = FindCreationCommand(*this, tag))
        return run(*creation);

    // "stop" with an id stops that object, not the script.
    const FlowCommand* flowCommand = tag == L"stop" && HasAttribute(L"id") ? nullptr : FindFlowCommand(tag);
    DynamicWidget* object = FindObject(L"id");
    if (flowCommand && (!object || flowCommand->ignoresId)) {
        ReportMissing(flowCommand->required);
        return (this->*flowCommand->run)();
    }

    const ObjectCommand* objectCommand = kObjectCommands.Find(tag);
    const PlainCommand* plainCommand = kPlainCommands.Find(tag);
    // The same tag may be in both tables; whether "id" names an object decides which command runs.
    if (object && objectCommand)
        return run(*objectCommand, *object);
    if (!object && plainCommand)
        return run(*plainCommand);

    // An object command gets this far only without an object. In the next branch there is always
    // one, since the tag would have run without it.
    if (objectCommand) {
        ReportMissing({L"id"});
        RequireObject(*this, L"id");
    } else if (flowCommand || plainCommand) {
        ReportProblem(L"skipped, because its id is taken by an object");
    } else {
        ReportProblem(L"there is no such command");
    }
    // A command that could not run does not hold the script, which goes on with the next.
    return Flow::Next;
}

void Animator::ReportMissing(const std::vector<std::wstring>& requiredAttributes) const {
    for (const std::wstring& name : requiredAttributes)
        if (!HasAttribute(name))
            ReportProblem(L"the attribute \"" + name + L"\" is missing");
}

void Animator::ReportProblem(const std::wstring& problem) const {
    std::string place = "Animation";
    // At the end there is no command to name, so the message carries only the general prefix.
    if (!IsAtEnd()) {
        const ScriptElement& command = GetCommand();
        place = text::Format("%s: script \"%s\", command \"%s\"", command.source.ToString(),
                             mScripts[mPosition.script].record->name, command.Tag());
    }
    os::LogWarningOnce(place + ": " + text::ToUtf8(problem));
}

} // namespace larkmead
