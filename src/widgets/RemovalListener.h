#pragma once

#include <memory>

namespace larkmead {

/// Hears, once, that a `DynamicWidget` has left its parent. The widget may outlive its listener.
class RemovalListener {
public:
    RemovalListener() = default;
    RemovalListener(const RemovalListener&) = delete;
    RemovalListener& operator=(const RemovalListener&) = delete;
    virtual ~RemovalListener() = default;

    virtual void OnWidgetRemoved(int /*widgetId*/) {}

private:
    friend std::weak_ptr<const void> LifetimeOf(RemovalListener* listener) {
        return listener->mListenerLifetime;
    }

    std::shared_ptr<const void> mListenerLifetime = std::make_shared<char>();
};

} // namespace larkmead
