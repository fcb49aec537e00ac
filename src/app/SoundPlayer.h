#pragma once

#include <cstdint>
#include <map>

namespace larkmead {

class AppBase;
namespace audio {
class SoundInstance;
}

/// The game's front to the sound manager: drops quick repeats of a sound and keeps at most one loop for each.
/// Main thread only.
class SoundPlayer {
public:
    explicit SoundPlayer(AppBase* app) : mApp(app) {}
    /// Leaves running loops to the sound manager.
    virtual ~SoundPlayer() = default;

    /// Plays a sound once, unless it was played `minimumGap` updates ago or less. A negative gap always
    /// plays.
    void PlaySound(int soundId, int minimumGap);

    void StartLoop(int soundId);
    void StopLoop(int soundId);
    void StopAllLoops();

    void Update() { ++mUpdateCount; }

private:
    audio::SoundInstance* NewInstance(int soundId) const;

    AppBase* mApp;
    int64_t mUpdateCount = 0;
    std::map<int, int64_t> mLastPlayed;
    std::map<int, audio::SoundInstance*> mLoops;
};

} // namespace larkmead
