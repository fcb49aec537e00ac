#pragma once

#include <memory>

namespace larkmead {

/// What a `WeakRef` watches. Overloaded by classes that are mixed into widgets and so cannot use the name.
template <typename T>
std::weak_ptr<const void> LifetimeOf(T* target) {
    return target->GetLifetime();
}

/// A pointer to a widget, container or listener that reads as null once its target has been deleted.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) : mTarget(target) {
        if (target)
            mLifetime = LifetimeOf(target);
    }

    T* Get() const { return mLifetime.expired() ? nullptr : mTarget; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

private:
    T* mTarget = nullptr;
    std::weak_ptr<const void> mLifetime;
};

} // namespace larkmead
