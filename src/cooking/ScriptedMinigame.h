#pragma once

#include "cooking/Minigame.h"

#include <map>
#include <set>
#include <string>

namespace larkmead {

class ActiveWidget;
class CirclePath;
class LinePath;
class Path;

/// The base of the scripted steps: the step's elements run as an animation script, and a few commands of
/// their own add buttons the player presses or drags, pictures, arrows, a timeout, a lost outcome and chef
/// messages. Each command that waited for the player counts one success once the script has passed it; the
/// number of such commands, counted before play, is the number of items of the progress bar.
class ScriptedMinigame : public Minigame {
public:
    // The script's states while it waits for the player. The interpreter's own are below `HostWait`.
    static constexpr AnimatorWaitState kWaitForPress = static_cast<AnimatorWaitState>(12);
    static constexpr AnimatorWaitState kWaitForTrace = static_cast<AnimatorWaitState>(13);
    static constexpr AnimatorWaitState kWaitForDrag = static_cast<AnimatorWaitState>(14);

    /// With `startPending`, the start overlay shows when the script first waits (or ends). `woodHud` picks
    /// the wood or the metal progress bar.
    ScriptedMinigame(RecipeRun* run, bool startPending, bool woodHud);
    ~ScriptedMinigame() override;

    void RemoveWidget(Widget* widget) override;
    void UpdateSelf() override;
    void AddedToManager(WidgetManager* manager) override;
    /// A subclass handles its own commands before calling this, starting each with `SettlePendingWait` and
    /// `mLastTag = tag`; a command of its own that should count a success goes into `mProgressTags` in its
    /// constructor, so that the progress bar counts it too.
    bool HandleCustomCommand(std::wstring& tag) override;
    void OnScriptFinished() override;
    /// Also while a script button still glides.
    bool IsBusy() override;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;
    /// Resumes the script held on the trace.
    void OnPathCompleted(int pathId) override;

    // For the subclasses' trace commands; they hold the script until the trace is done.
    /// A straight line from the command's "x", "y" by "dx", "dy".
    LinePath* AddLineTrace();
    /// A circle about the command's "x", "y"; "position" is "left", "bottom", "right" or else the top, "ccw"
    /// the direction (true when absent).
    CirclePath* AddCircleTrace();
    /// Counts the success of the command the script waited on last, once it has moved past it.
    void SettlePendingWait();

    /// The images of the animations the step's commands name.
    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// Made by "add-button"; a button that leaves the minigame leaves the map too.
    std::map<std::wstring, ActiveWidget*> mScriptButtons;
    bool mStartPending;
    /// Copied into every gesture path made here.
    bool mShowPathHint = true;
    /// Straight traces may go either way.
    bool mTwoWayTrace = false;
    Path* mCurrentPath = nullptr;
    /// Updates until "timer-load" gives up on the rest of the script; 0 when none runs.
    int mTimerTicks = 0;
    std::wstring mTimerAnimation;
    /// The commands whose passing counts a success.
    std::set<std::wstring> mProgressTags{L"wait-for-button", L"drag-button"};
    /// The tag of the command being handled.
    std::wstring mLastTag;
    bool mWoodHud;

private:
    /// The progress items: the waits of the script, multiplied through its loops.
    int CountProgressItems();
    /// The button that the current command's "id" names, or null (reported).
    ActiveWidget* FindScriptButton();
    void AddButton();
    void MoveButton(bool remove);
    void AddArrow();

    bool mItemsCounted = false;
};

} // namespace larkmead
