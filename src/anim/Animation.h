#pragma once

#include "anim/Animator.h"
#include "widgets/AnimationListener.h"
#include "widgets/Widget.h"

#include <utility>

namespace larkmead {

/// Switches sprite batching for a widget and its children. `kKeep` leaves its batch layer as it is.
void SetBatching(WidgetContainer& widget, bool on, int layer);

/// Gives a widget class an `Animator`. The script starts when the widget enters a widget manager and stops
/// when it leaves; the parent hears of it, unless there is another listener.
template <typename Host>
class Animation : public Host, public Animator {
public:
    /// The further arguments are those of the host's constructor.
    template <typename... HostArguments>
    explicit Animation(const std::wstring& scriptName, HostArguments&&... arguments)
        : Host(std::forward<HostArguments>(arguments)...) {
        SetRootLayer(this);
        Animator::StartByName(scriptName);
    }

    template <typename... HostArguments>
    explicit Animation(const ScriptRecord& script, HostArguments&&... arguments)
        : Host(std::forward<HostArguments>(arguments)...) {
        SetRootLayer(this);
        Animator::Start(script);
    }

    ~Animation() override { Animator::ClearObjects(true); }

    void OnAddedToParent(WidgetContainer* parent) override {
        Host::OnAddedToParent(parent);
        AdoptParentAsListener();
    }

    void OnRemovedFromParent(WidgetContainer* parent) override {
        if (mAnimationListener == dynamic_cast<AnimationListener*>(parent))
            mAnimationListener = nullptr;
        Host::OnRemovedFromParent(parent);
    }

    void AddedToManager(WidgetManager* manager) override {
        Host::AddedToManager(manager);
        // This comes before `OnAddedToParent`, and the first commands may already have something to report.
        AdoptParentAsListener();
        if (!IsAtEnd())
            Step(false);
    }

    void RemovedFromManager(WidgetManager* manager) override {
        if (mAnimationListener)
            mAnimationListener->OnAnimationFinished(this->mId);
        SkipToEnd();
        Host::RemovedFromManager(manager);
    }

    void UpdateSelf() override {
        Host::UpdateSelf();
        Tick();
        this->MarkDirty();
    }

    bool IsHostInManager() const override { return this->mWidgetManager != nullptr; }
    int GetHostId() const override { return this->mId; }

    void SetHostBatching(bool on, int layer) override { SetBatching(*this, on, layer); }

private:
    void AdoptParentAsListener() {
        if (!mAnimationListener)
            mAnimationListener = dynamic_cast<AnimationListener*>(this->mParent);
    }
};

} // namespace larkmead
