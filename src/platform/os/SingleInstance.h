#pragma once

#include <string>

namespace larkmead::os {

/// Tells whether another copy of the program runs for this user, and carries a later copy's call to the
/// first. The claim lasts as long as the object, and ends with the process however that ends.
class SingleInstance {
public:
    explicit SingleInstance(const std::string& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool IsAnotherRunning() const { return mAnotherRunning; }

    /// Calls the first copy.
    void NotifyFirst() const;

    /// In the first copy: whether another has called since the last look. Never blocks.
    bool TakeNotification();

private:
    std::string mSocketName;
    int mFolder = -1;
    int mLockFile = -1;
    int mSocket = -1;
    bool mAnotherRunning = false;
    bool mListening = false;
};

} // namespace larkmead::os
