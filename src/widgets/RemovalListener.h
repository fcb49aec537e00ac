#pragma once

namespace larkmead {

/// Hears, once, that a `DynamicWidget` has left its parent.
class RemovalListener {
public:
    virtual ~RemovalListener() = default;

    virtual void OnWidgetRemoved(int /*widgetId*/) {}
};

} // namespace larkmead
