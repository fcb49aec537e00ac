#pragma once

#include "anim/Animation.h"
#include "widgets/DynamicWidget.h"

namespace larkmead {

class DynamicWidgetAnimation : public Animation<DynamicWidget> {
public:
    explicit DynamicWidgetAnimation(const std::wstring& scriptName) : Animation(scriptName, 0, 0, nullptr) {}
    explicit DynamicWidgetAnimation(const ScriptRecord& script) : Animation(script, 0, 0, nullptr) {}
};

/// A scripted widget that removes itself when its script ends.
class AnimationWidget : public DynamicWidgetAnimation {
public:
    AnimationWidget(const std::wstring& scriptName, int x, int y);
    /// On a script already looked up, which may be the empty one of a name that has none.
    AnimationWidget(const ScriptRecord& script, int x, int y);

    void OnScriptFinished() override;
};

/// A scripted widget over the whole screen. While it runs, nothing below it gets the mouse or the focus.
class OverlayAnimation : public AnimationWidget {
public:
    explicit OverlayAnimation(const std::wstring& scriptName);

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void UpdateSelf() override;
};

} // namespace larkmead
