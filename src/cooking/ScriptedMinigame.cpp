/*
 * Drives a minigame from a script whose commands put up buttons, arrows and backgrounds and wait
 * for the player. Commands arrive in HandleCustomCommand, which acts at once or sets a wait state;
 * the press, drop or completed trace then reaches its handler, which calls Step to move the script
 * on. Progress is credited one command late: mLastTag remembers the last command, and its success
 * counts when the next one arrives or the script ends. A dry walk through the script beforehand
 * sizes the progress bar. Buttons and the traced path are held as plain pointers, so RemoveWidget
 * has to forget them when their widget goes.
 */
#include "cooking/ScriptedMinigame.h"

#include "cooking/DraggableWidget.h"
#include "cooking/Path.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "render/Image.h"
#include "widgets/Component.h"
#include "widgets/DynamicWidget.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace larkmead {

namespace {

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

} // namespace

// With startPending set, the intro is held back until UpdateSelf finds the script in a state that
// lets it start.
ScriptedMinigame::ScriptedMinigame(RecipeRun* run, bool startPending, bool woodHud)
    : Minigame(run, false), mStartPending(startPending), mWoodHud(woodHud) {}

ScriptedMinigame::~ScriptedMinigame() = default;

void ScriptedMinigame::AddedToManager(WidgetManager* manager) {
    // The flag keeps a second adding from counting again and setting up the bar anew. Without any
    // counted item the progress bar is not set up at all.
    if (!mItemsCounted) {
        mItemsCounted = true;
        if (mCounted)
            mProgressTags = {L"end-loop", L"add-progress"};
        if (const int items = CountProgressItems(); items > 0)
            SetProgressBarHud(mWoodHud, items);
    }
    Minigame::AddedToManager(manager);
}

// Walks the script from the current position without running its commands and returns how many
// successes it can give. The position is put back at the end, but expanded load commands stay
// expanded.
int ScriptedMinigame::CountProgressItems() {
    const ScriptPosition start = GetPosition();
    int multiplier = 1;
    int total = 0;
    std::vector<int> loopCounts;
    while (!IsAtEnd()) {
        const std::wstring tag = GetAttribute(kTagKey);
        if (tag == L"load") {
            // This animator's own copy of the step takes the loaded commands; the walk goes on with the
            // first of them.
            ExpandLoadCommand();
            continue;
        }
        if (mProgressTags.contains(tag)) {
            total += multiplier;
        } else if (tag == L"start-loop") {
            // An endless loop (count 0) or one without a count has its body counted once.
            const int count = std::max(GetIntAttribute(L"count"), 1);
            loopCounts.push_back(count);
            // Nested loops multiply: an item in a loop of 3 inside a loop of 2 adds 6 to the
            // total.
            multiplier *= count;
        } else if (tag == L"end-loop" && !loopCounts.empty()) {
            multiplier /= loopCounts.back();
            loopCounts.pop_back();
        }
        Advance();
    }
    SetPosition(start);
    return total;
}

// Credits the previous command if its tag counts as progress. Clearing the tag afterwards means a
// second call, as at the script's end, cannot credit it twice.
void ScriptedMinigame::SettlePendingWait() {
    if (mProgressTags.contains(mLastTag)) {
        AddSuccess();
        if (mSkillTest)
            ShowHappyChef();
    }
    mLastTag.clear();
}

// Looks up the button named by the current command's id. An unknown id is reported and gives null,
// so callers have to check.
ActiveWidget* ScriptedMinigame::FindScriptButton() {
    const auto found = mScriptButtons.find(GetAttribute(L"id"));
    if (found == mScriptButtons.end()) {
        ReportProblem(L"there is no button \"" + GetAttribute(L"id") + L"\"");
        return nullptr;
    }
    return found->second;
}

// Returns true when the script must stop and wait for the player. Otherwise it returns false, with
// the tag emptied if the command was dealt with here and left as it was if it is a built-in one.
bool ScriptedMinigame::HandleCustomCommand(std::wstring& tag) {
    // Has to come before mLastTag is overwritten, or the success of the command just completed
    // would be lost.
    SettlePendingWait();
    mLastTag = tag;

    if (tag == L"wait-for-button" || tag == L"drag-button") {
        ActiveWidget* button = FindScriptButton();
        if (!button) {
            // Nothing the player could do: go on, and count nothing for it.
            mLastTag.clear();
            tag.clear();
            return false;
        }
        // Script buttons are created deaf to the mouse and react only from their wait on; the
        // press or the accepted drop makes them deaf again.
        button->mMouseVisible = true;
        if (tag == L"drag-button") {
            // Where the button stands now is where a missed drop sends it back to.
            button->mHomePosition = {button->mX, button->mY};
            if (auto* draggable = dynamic_cast<DraggableWidget*>(button))
                draggable->mDragEnabled = true;
            SetWaitState(kWaitForDrag);
        } else {
            SetWaitState(kWaitForPress);
        }
        return true;
    }

    if (tag == L"add-button") {
        AddButton();
    } else if (tag == L"move-button" || tag == L"remove-button") {
        MoveButton(tag == L"remove-button");
    } else if (tag == L"add-background") {
        mDecorations.push_back(std::make_unique<Component>(GetIntAttribute(L"x"), GetIntAttribute(L"y"),
                                                           GetImageAttribute(L"image")));
        MarkDirty();
    } else if (tag == L"add-arrow") {
        AddArrow();
    } else if (tag == L"timer-load") {
        // Counted in updates, not in seconds. A later timer-load replaces the running timer, and a
        // time of 0 stops it.
        mTimerTicks = GetIntAttribute(L"time");
        mTimerAnimation = GetAttribute(L"animation");
    } else if (tag == L"lose") {
        SetMistakes(1);
    } else if (tag == L"chef-message") {
        const std::wstring text = GetAttribute(L"text");
        mTitleText = GetBoolAttributeOr(L"lookup", true) ? LocalizationTable.Get(text) : text;
        MarkDirty();
    } else if (tag != L"add-progress") {
        // A built-in command.
        return false;
    }
    tag.clear();
    return false;
}

void ScriptedMinigame::AddButton() {
    Image* image = GetImageAttribute(L"image");
    const std::wstring align = GetAttribute(L"align");
    const std::wstring valign = GetAttribute(L"valign");
    int y = GetIntAttribute(L"y");
    const int height = image ? image->GetFrameHeight() : 0;
    if (valign == L"center")
        y += height / 2;
    else if (valign == L"bottom")
        y += height;
    auto* button = new DraggableWidget(GetIntAttribute(L"x"), y, image,
                                       align == L"left"    ? -1
                                       : align == L"right" ? 1
                                                           : 0);
    button->mZOrder = GetIntAttribute(L"z");
    button->mHitByRectangle = GetBoolAttribute(L"rect");
    button->mMouseVisible = false;
    button->mListener = this;
    const std::wstring id = GetAttribute(L"id");
    AddWidget(button);
    // A second button with the same id takes over the entry, so later commands reach the newer
    // one.
    mScriptButtons[id] = button;
}

// Glides a button to a new place; a coordinate the command leaves out keeps its present value, and
// its alignment is then not read.
void ScriptedMinigame::MoveButton(bool remove) {
    ActiveWidget* widget = FindScriptButton();
    auto* button = dynamic_cast<Icon*>(widget);
    if (!button)
        return;
    int x = button->mX;
    int y = button->mY;
    if (HasAttribute(L"x")) {
        x = GetIntAttribute(L"x");
        const std::wstring align = GetAttribute(L"align");
        if (align == L"right")
            x -= button->mWidth;
        else if (align == L"center")
            x -= button->mWidth / 2;
    }
    if (HasAttribute(L"y")) {
        y = GetIntAttribute(L"y");
        const std::wstring valign = GetAttribute(L"valign");
        if (valign == L"bottom")
            y -= button->mHeight;
        else if (valign == L"center")
            y -= button->mHeight / 2;
    }
    const double speed = HasAttribute(L"speed") ? GetDoubleAttribute(L"speed") : kAutoSpeed;
    button->GlideTo(x, y, GetIntAttribute(L"dx"), GetIntAttribute(L"dy"), remove, speed);
}

void ScriptedMinigame::AddArrow() {
    const int x = GetIntAttribute(L"x");
    const int y = GetIntAttribute(L"y");
    const int dx = GetIntAttribute(L"dx");
    const int dy = GetIntAttribute(L"dy");
    std::unique_ptr<Image> image;
    Transform transform;
    LinePath::BuildArrowImage(x, y, x + dx, y + dy, GetBoolAttribute(L"bidirectional"), image, transform,
                              HasAttribute(L"type") ? GetAttribute(L"type") : L"directionalarrow");
    if (!image) {
        ReportProblem(L"the arrow has no images");
        return;
    }
    const int width = image->GetWidth();
    const int height = image->GetHeight();
    // Centres the image on the arrow's midpoint: x 100, dx 60 and an image 80 wide give 100 + 30 -
    // 40 = 90.
    auto* arrow = new DynamicWidget(x + dx / 2 - width / 2, y + dy / 2 - height / 2, image.release());
    // The image was released from its unique_ptr above, so the widget has to take it over or
    // nothing would delete it.
    arrow->TakeImageOwnership();
    arrow->RotateBy(-std::atan2(double(dy), double(dx)) * kDegreesPerRadian, 0);
    arrow->mZOrder = GetIntAttributeOr(L"z", 1);
    AddObject(GetAttribute(L"id"), arrow);
}

// Reaching the end is what completes the last command, since no further one arrives to credit it.
void ScriptedMinigame::OnScriptFinished() {
    if (IsAtEnd())
        SettlePendingWait();
    Minigame::OnScriptFinished();
}

// A button still gliding counts as busy too, on top of what the base class reports.
bool ScriptedMinigame::IsBusy() {
    if (Minigame::IsBusy())
        return true;
    for (const auto& [id, button] : mScriptButtons) {
        if (auto* icon = dynamic_cast<const Icon*>(button); icon && icon->IsGliding())
            return true;
    }
    return false;
}

void ScriptedMinigame::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    if (GetWaitState() != kWaitForPress)
        return;
    for (const auto& [name, button] : mScriptButtons) {
        if (button->mId == id) {
            button->mMouseVisible = false;
            // Step may run commands that add or remove buttons and so change the map being looped
            // over; the loop must be left right after it.
            Step(true);
            return;
        }
    }
}

// Judges the drop of a dragged button. The script still stands on its drag-button command, so id,
// target and tolerance are read from there; clicks of other buttons go to the base class.
void ScriptedMinigame::OnButtonClick(int id) {
    const auto dragged =
        GetWaitState() == kWaitForDrag ? mScriptButtons.find(GetAttribute(L"id")) : mScriptButtons.end();
    if (dragged == mScriptButtons.end() || dragged->second->mId != id) {
        Minigame::OnButtonClick(id);
        return;
    }
    ActiveWidget* button = dragged->second;
    const int tolerance =
        HasAttribute(L"tolerance") ? GetIntAttribute(L"tolerance") : GetIntConstant(L"drag_tolerance");
    const int targetX = GetIntAttribute(L"x");
    const int targetY = GetIntAttribute(L"y");
    const int64_t dx = button->mX + button->mWidth / 2 - targetX;
    const int64_t dy = button->mY + button->mHeight / 2 - targetY;
    // Compares squared distances, in 64 bits against overflow. The limit itself is a miss: with
    // tolerance 20, an offset of 12 and 16 gives 400 >= 400 and the button returns, while 12 and
    // 15 gives 369 and is accepted.
    if (dx * dx + dy * dy >= int64_t(tolerance) * tolerance) {
        button->ReturnHome();
        return;
    }
    // An accepted drop snaps the button's centre exactly onto the target.
    button->SetExactPosition(targetX - button->mWidth / 2, targetY - button->mHeight / 2);
    button->mMouseVisible = false;
    if (auto* draggable = dynamic_cast<DraggableWidget*>(button))
        draggable->mDragEnabled = false;
    MarkDirty();
    Step(true);
}

void ScriptedMinigame::OnPathCompleted(int pathId) {
    // Cleared before Step, which may start the next trace and set mCurrentPath to the new path.
    if (mCurrentPath && mCurrentPath->mId == pathId)
        mCurrentPath = nullptr;
    if (GetWaitState() == kWaitForTrace)
        Step(true);
}

// Adds a straight path for the player to trace and makes the script wait until OnPathCompleted
// steps it on. The path is returned so that the caller can adjust it.
LinePath* ScriptedMinigame::AddLineTrace() {
    auto* path = new LinePath(PathOffset{}, GetIntAttribute(L"x"), GetIntAttribute(L"y"),
                              GetIntAttribute(L"dx"), GetIntAttribute(L"dy"), mTwoWayTrace, false, this);
    AddWidget(path);
    mCurrentPath = path;
    path->mShowHint = mShowPathHint;
    SetWaitState(kWaitForTrace);
    return path;
}

CirclePath* ScriptedMinigame::AddCircleTrace() {
    const std::wstring where = GetAttribute(L"position");
    // A position other than left, bottom or right gives 0.
    const int position = where == L"left" ? 1 : where == L"bottom" ? 2 : where == L"right" ? 3 : 0;
    const bool counterClockwise = GetBoolAttributeOr(L"ccw", true);
    auto* path =
        new CirclePath(GetIntAttribute(L"x"), GetIntAttribute(L"y"), counterClockwise, position, this);
    AddWidget(path);
    mCurrentPath = path;
    path->mShowHint = mShowPathHint;
    SetWaitState(kWaitForTrace);
    return path;
}

void ScriptedMinigame::RemoveWidget(Widget* widget) {
    // After this call the pointer is only compared, never followed, so it does not matter whether
    // the widget still exists.
    Minigame::RemoveWidget(widget);
    if (widget == mCurrentPath) {
        mCurrentPath = nullptr;
        return;
    }
    std::erase_if(mScriptButtons, [widget](const auto& entry) { return entry.second == widget; });
}

void ScriptedMinigame::UpdateSelf() {
    Minigame::UpdateSelf();
    const AnimatorWaitState state = GetWaitState();
    // Between updates the script is never running: it waits for the player or for its host, or it has ended.
    if (mStartPending && state != AnimatorWaitState::Paused && state != AnimatorWaitState::WaitObjects &&
        state != AnimatorWaitState::WaitChildren) {
        // Cleared first, so the intro is started just once.
        mStartPending = false;
        StartIntro();
    }
    // A finished step keeps the score it ends with: its timer is spent.
    if (IsFinished())
        mTimerTicks = 0;
    // A time of 3 runs out on the third update. Reaching 0 fires once, because the first test then
    // fails on later updates.
    if (mTimerTicks > 0 && --mTimerTicks == 0) {
        // The wait the timeout cut short was never done: it counts nothing.
        mLastTag.clear();
        // The rest of the script is skipped before the timeout animation is appended, so that the
        // animation is what plays next.
        SkipToEnd();
        AppendByName(mTimerAnimation);
    }
}

// Adds the images of animations that commands merely name, such as the one timer-load appends on a
// timeout, as they are not part of the step's own list.
void ScriptedMinigame::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    Minigame::ListImages(parameters, step);
    for (size_t i = 1; i < step.size(); ++i) {
        if (step[i].Has(L"animation"))
            ListAnimationImages(step[i].Get(L"animation"));
    }
}

} // namespace larkmead
