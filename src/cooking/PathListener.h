#pragma once

namespace larkmead {

/// Told when the player has traced a gesture path to its end. Every minigame is one.
class PathListener {
public:
    virtual ~PathListener() = default;
    /// `pathId` is the path widget's id; the path removes itself afterwards.
    virtual void OnPathCompleted(int /*pathId*/) {}
};

} // namespace larkmead
