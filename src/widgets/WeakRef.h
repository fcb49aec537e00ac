#pragma once

#include <memory>

namespace larkmead {

/// A pointer to a widget or container that reads as null once its target has been deleted.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) : mTarget(target) {
        if (target)
            mLifetime = target->GetLifetime();
    }

    T* Get() const { return mLifetime.expired() ? nullptr : mTarget; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

private:
    T* mTarget = nullptr;
    std::weak_ptr<const void> mLifetime;
};

} // namespace larkmead
