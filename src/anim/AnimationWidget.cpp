#include "anim/AnimationWidget.h"

#include "widgets/Menu.h"
#include "widgets/WidgetManager.h"

namespace larkmead {

namespace {

constexpr int kTopmostOrder = 1 << 30;

} // namespace

AnimationWidget::AnimationWidget(const std::wstring& scriptName, int x, int y)
    : DynamicWidgetAnimation(scriptName) {
    MoveTo(x, y);
}

AnimationWidget::AnimationWidget(const ScriptRecord& script, int x, int y) : DynamicWidgetAnimation(script) {
    MoveTo(x, y);
}

void AnimationWidget::OnScriptFinished() {
    RemoveFromParent();
}

OverlayAnimation::OverlayAnimation(const std::wstring& scriptName) : AnimationWidget(scriptName, 0, 0) {
    ResizeToRect(GetScreenRect());
    mPriority = mZOrder = kTopmostOrder;
    mMouseVisible = true;
    mPassMouseToParent = false;
}

void OverlayAnimation::AddedToManager(WidgetManager* manager) {
    // First, because a script that ends at once takes the overlay out of the manager again.
    manager->AddBaseModal(this);
    AnimationWidget::AddedToManager(manager);
}

void OverlayAnimation::RemovedFromManager(WidgetManager* manager) {
    manager->RemoveBaseModal(this);
    AnimationWidget::RemovedFromManager(manager);
}

void OverlayAnimation::UpdateSelf() {
    AnimationWidget::UpdateSelf();
    // A script that is missing or says "stop" never finishes, and the player would be locked out for good.
    if (mParent && IsAtEnd())
        OnScriptFinished();
}

} // namespace larkmead
