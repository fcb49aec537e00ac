#pragma once

#include <string>

namespace larkmead {

/// Hears what a scripted widget or screen does. Each call carries that widget's id.
class AnimationListener {
public:
    virtual ~AnimationListener() = default;

    /// The widget has left the widget manager, normally because its script ended.
    virtual void OnAnimationFinished(int /*widgetId*/) {}
    /// The script has parked itself with "persist".
    virtual void OnAnimationPersisting(int /*widgetId*/) {}
    virtual void OnAnimationSignal(int /*widgetId*/, const std::wstring& /*message*/) {}
};

} // namespace larkmead
