#include "anim/Transition.h"

#include "widgets/DynamicWidget.h"

namespace larkmead {

Transition::Transition(const std::wstring& scriptName) : ImageMenuAnimation(scriptName, nullptr, true) {
    TakeSnapshot(false);
    AddObject(L"screenshot", new DynamicWidget(0, 0, GetSnapshot()));
}

void Transition::UpdateSelf() {
    ImageMenuAnimation::UpdateSelf();
    // A script that is missing or says "stop" never finishes, and the old screen would stay for good.
    if (mParent && IsAtEnd())
        OnScriptFinished();
}

void Transition::OnScriptFinished() {
    RemoveFromParent();
}

} // namespace larkmead
