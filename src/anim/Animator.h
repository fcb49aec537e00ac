#pragma once

#include "data/ScriptRecord.h"
#include "render/Color.h"
#include "widgets/RemovalListener.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace larkmead {

class AnimationListener;
class DynamicWidget;
class Font;
class Image;
class WidgetContainer;

/// What a script waits for. Hosts may store values of their own above `HostWait`.
enum class AnimatorWaitState : int {
    /// Counting a "pause" down, or parked by "persist".
    Paused,
    WaitObjects,
    WaitChildren,
    /// Waiting for nothing: running, stopped or finished.
    Running,
    /// Held on a command until the host calls `Step`.
    HostWait,
};

/// A place in an animator's list of scripts.
struct ScriptPosition {
    size_t script = 0;
    size_t command = 0;

    bool operator==(const ScriptPosition&) const = default;
};

/// Runs animation scripts: makes and steers named objects, keeps variables, loops and waits. A widget or a
/// screen carries one through `Animation`. Main thread only.
///
/// The records it is given are never changed and must outlive it.
class Animator : public RemovalListener {
public:
    Animator() = default;
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;
    ~Animator() override;

    // The list of scripts. They run only while the host is in a widget manager.
    /// Replaces the list.
    virtual void Start(const ScriptRecord& script);
    virtual void StartByName(const std::wstring& name);
    /// Runs the script after the others, or now when they have ended.
    virtual void Append(const ScriptRecord& script);
    virtual void AppendByName(const std::wstring& name);
    /// Like `Append`, but also moves a script on that "persist" has parked.
    virtual void Queue(const ScriptRecord& script);
    virtual void QueueByName(const std::wstring& name);
    /// Restarts when the first script of the list has this name.
    virtual bool RestartIfRunning(const std::wstring& name);
    /// Removes the objects and runs the first script again; the variables stay.
    virtual void Restart();
    virtual void ClearObjects(bool clearVariables);
    /// Stops without `OnScriptFinished`.
    virtual void SkipToEnd();

    // Running.
    /// Runs commands until one waits (true) or the scripts end (false).
    bool Step(bool advanceFirst);
    /// Once per update: resumes the script when its wait is over.
    void Tick();
    /// Moves to the next command without running it.
    void Advance();
    bool IsAtEnd() const;
    /// At the end, or on a "persist" command.
    bool IsEndedOrParked() const;
    /// No command follows the current one. Also true at the end.
    bool IsOnLastCommand() const;
    ScriptPosition GetPosition() const { return mPosition; }
    void SetPosition(ScriptPosition position);
    AnimatorWaitState GetWaitState() const { return mWaitState; }
    void SetWaitState(AnimatorWaitState state) { mWaitState = state; }
    /// Replaces the current "load" command, for this animator alone, with the commands of the script it
    /// names. The position is then the first of them.
    void ExpandLoadCommand();

    // What a host may override.
    /// Sees every command before the built-in ones. True holds the script on it until the host calls `Step`.
    /// A host that has dealt with a command and lets the script go on empties the tag and returns false;
    /// a tag that nobody knows is reported in the log.
    virtual bool HandleCustomCommand(std::wstring& /*tag*/) { return false; }
    virtual void OnScriptFinished() {}
    virtual void OnScriptEmpty() {}
    /// What "wait" waits for: by default, that any named object moves.
    virtual bool IsBusy();

    // What a host must supply.
    virtual bool IsHostInManager() const = 0;
    virtual int GetHostId() const = 0;
    /// `kKeep` leaves the batch layer as it is.
    virtual void SetHostBatching(bool on, int layer) = 0;

    // The attributes of the current command. A value that is the name of a variable reads as that variable.
    // The fallbacks stand in for absent attributes, not for empty ones.
    bool HasAttribute(const std::wstring& name) const;
    std::wstring GetAttribute(const std::wstring& name) const;
    /// As it is written, even when it names a variable.
    std::wstring GetRawAttribute(const std::wstring& name) const;
    int GetIntAttribute(const std::wstring& name) const;
    int GetIntAttributeOr(const std::wstring& name, int fallback) const;
    double GetDoubleAttribute(const std::wstring& name) const;
    double GetDoubleAttributeOr(const std::wstring& name, double fallback) const;
    /// A literal is true when it is "true" or "1"; a variable unless it is empty, "false" or zero.
    bool GetBoolAttribute(const std::wstring& name) const;
    bool GetBoolAttributeOr(const std::wstring& name, bool fallback) const;
    /// Null for an empty value. An unknown name is reported and gives null.
    Image* GetImageAttribute(const std::wstring& name) const;
    /// An unknown name is reported and gives the default font.
    Font* GetFontAttribute(const std::wstring& name) const;
    /// White, but for those of "red", "green", "blue" and "alpha" (0 to 255) that are given.
    Color GetColorAttribute() const;

    // Variables.
    void SetVariable(const std::wstring& name, const std::wstring& value);
    void SetIntVariable(const std::wstring& name, int value);
    void SetDoubleVariable(const std::wstring& name, double value);
    /// Empty when it is not set.
    std::wstring GetVariable(const std::wstring& name) const;
    /// Lets number displays of this script and its children watch a value of the host, by giving this name
    /// as their "integer". The value must live as long as the host.
    void SetWatchedInteger(const std::wstring& name, const int* value) { mWatchedIntegers[name] = value; }
    const int* GetWatchedInteger(const std::wstring& name) const;

    // Objects. The widget tree owns them; they are forgotten when they leave it.
    /// Adds the object to the current layer under this name. An older one of that name stays, nameless.
    void AddObject(const std::wstring& id, DynamicWidget* object);
    /// Names an object that the caller adds to a parent itself. `ClearObjects` leaves it alone.
    void NameObject(const std::wstring& id, DynamicWidget* object);
    /// The object that this attribute of the current command names, or null.
    DynamicWidget* FindObject(const std::wstring& attributeName) const;
    DynamicWidget* GetObject(const std::wstring& id) const;
    const std::map<std::wstring, DynamicWidget*>& GetObjectsByName() const { return mObjectsByName; }
    /// Makes the current command's text object, or writes its text onto the object named by "to".
    void AddTextObject(int textOffsetY, int bottomMargin);
    void OnWidgetRemoved(int widgetId) override;

    // The layer is the container that new objects go into: the host, or one of the objects.
    WidgetContainer* GetLayer() const { return mLayer; }
    void SetLayer(DynamicWidget& object);
    void PushLayer() { mLayerStack.push_back(mLayer); }
    void PopLayer();

    // For commands.
    /// Logs, once, what is wrong with the current command, and which script it is in.
    void ReportProblem(const std::wstring& problem) const;
    /// Whether there is room for one more object, with a picture of its own of this size. Reports a no.
    bool CanCreateObject(int imageWidth = 0, int imageHeight = 0) const;
    /// Counts work that weighs like this many plain commands toward the limit that ends a runaway script.
    void AddWork(int commands);

    AnimationListener* mAnimationListener = nullptr;

protected:
    /// The host itself: the first layer, and the one to fall back on when a layer is removed.
    void SetRootLayer(WidgetContainer* host) { mRootLayer = mLayer = host; }

private:
    struct Script {
        const ScriptRecord* record;
        /// This animator's own version, from its first "load" on.
        std::optional<ScriptElements> expanded = std::nullopt;
        int loadCount = 0;

        const ScriptElements& GetCommands() const { return expanded ? *expanded : record->elements; }
    };
    struct ScriptLoop {
        ScriptPosition start;
        /// Passes still to run; not positive for an endless loop.
        int count;
    };
    struct ObjectEntry {
        DynamicWidget* object = nullptr;
        std::wstring name;
        /// Set for a child started by "play".
        const Animator* child = nullptr;
        bool removedByClear = false;
    };
    /// Where a script goes after a command.
    enum class Flow { Next, Stay, Wait };
    struct FlowCommand {
        std::wstring_view tag;
        std::vector<std::wstring> required;
        Flow (Animator::*run)();
        /// Other commands are skipped when their "id" names an object.
        bool ignoresId = false;
    };

    /// An empty one at the end.
    const ScriptElement& GetCommand() const;
    bool IsAtEnd(ScriptPosition position) const;
    /// Moves a position that lies past the end of its script on to the next command there is.
    ScriptPosition Settle(ScriptPosition position) const;
    void Begin(size_t scriptIndex);
    bool RunCommands(bool advanceFirst);
    bool PassesGuards() const;
    static bool IsBuiltInCommand(std::wstring_view tag);
    static bool MayWaitOrLeave(std::span<const ScriptElement> commands);
    /// Whether the script, now that it has run long, is stuck where nothing can ever hold it.
    bool CanNeverWait() const;
    Flow RunBuiltInCommand(const std::wstring& tag);
    void ReportMissing(const std::vector<std::wstring>& requiredAttributes) const;
    const ScriptRecord& FindScript(const std::wstring& name) const;
    ObjectEntry& Track(DynamicWidget* object);
    bool HasRunningChildren() const;

    static const FlowCommand* FindFlowCommand(std::wstring_view tag);
    Flow Wait();
    Flow WaitForAnimations();
    Flow Pause();
    Flow Persist();
    Flow Stop();
    Flow StartLoop();
    Flow EndLoop();
    Flow Break();
    Flow Continue();
    Flow Play();
    Flow Load();
    Flow LoadAfter();

    std::vector<Script> mScripts;
    ScriptPosition mPosition;
    std::vector<ScriptLoop> mLoops;
    AnimatorWaitState mWaitState = AnimatorWaitState::Running;
    int mPauseCount = 0;
    /// Changes whenever `Step` is entered, so that a step notices when a call it made has run the script on.
    unsigned mStepSerial = 0;
    int mStepWork = 0;
    /// The script ran long in one update and goes on at the next.
    bool mGoesOnNextUpdate = false;
    bool mReportedLongRun = false;

    WidgetContainer* mRootLayer = nullptr;
    WidgetContainer* mLayer = nullptr;
    std::vector<WidgetContainer*> mLayerStack;
    std::map<std::wstring, DynamicWidget*> mObjectsByName;
    std::map<int, ObjectEntry> mObjectsByWidgetId;

    std::map<std::wstring, std::wstring> mVariables;
    std::map<std::wstring, const int*> mWatchedIntegers;
};

} // namespace larkmead
