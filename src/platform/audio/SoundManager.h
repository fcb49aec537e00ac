#pragma once

#include "platform/audio/Mixer.h"
#include "platform/audio/Resampler.h"

#include <array>
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>

namespace larkmead::audio {

struct Sample;
class SoundManager;

/// One voice of a loaded sound. The manager owns it: the pointer is good until `Release`, or until `Play`
/// with automatic release.
class SoundInstance {
public:
    static constexpr int kFullPan = 10000;

    SoundInstance(SoundManager& manager, int soundId, std::shared_ptr<const Sample> sample);

    /// Starts the sound from its beginning.
    void Play(bool looping, bool autoRelease);
    /// Stops the sound and gives the instance back.
    void Release();
    bool IsPlaying() const;

    /// 0 to 1.
    void SetVolume(double volume);
    /// -kFullPan (left) to kFullPan (right): how much quieter the other side is, in hundredths of a decibel.
    void SetPan(int pan);

private:
    friend class SoundManager;

    void MixInto(std::span<Frame> output, float gain);

    SoundManager& mManager;
    const int mSoundId;
    const std::shared_ptr<const Sample> mSample;
    size_t mPosition = 0;
    Resampler mResampler;
    float mVolume = 1;
    Frame mPanGain{1, 1};
    bool mPlaying = false;
    bool mLooping = false;
    bool mAutoRelease = false;
};

/// The sound effects: decoded whole, kept by id, played through instances. Callable from any thread.
class SoundManager final : private Mixer::Source {
public:
    /// Ids run from 1 to kMaxSounds. 0 is what a table answers for a name it does not know, so it is never a
    /// sound and always plays nothing.
    static constexpr int kMaxSounds = 256;
    static constexpr size_t kMaxInstances = 64;

    explicit SoundManager(std::shared_ptr<Mixer> mixer = Mixer::Shared());
    ~SoundManager();

    /// The lowest id without a sound; -1 when all are taken.
    int GetFreeSoundId() const;
    /// Loads the data file `path` + ".ogg", or else + ".wav". A failure is logged with the file's name.
    bool LoadSound(int soundId, const std::string& path);
    /// Frees the id. Instances that exist play on.
    void ReleaseSound(int soundId);
    /// How many ids hold a sound.
    int GetSoundCount() const;

    /// A new instance, not yet playing; null when the id holds no sound or all instances are in use.
    SoundInstance* GetSoundInstance(int soundId);

    /// The effects volume, 0 to 1.
    void SetVolume(double volume);
    double GetVolume() const { return mVolume; }
    /// A second factor on every effect, 0 to 1. The desktop's own mixer is left alone.
    void SetMasterVolume(double volume);
    double GetMasterVolume() const { return mMasterVolume; }

    /// How often the sound was started since it was loaded.
    int GetPlayCount(int soundId) const;
    /// How many instances of the sound are playing now.
    int CountPlaying(int soundId) const;

private:
    friend class SoundInstance;

    struct Slot {
        std::shared_ptr<const Sample> sample;
        int playCount = 0;
    };

    void MixInto(std::span<Frame> output) override;

    const std::shared_ptr<Mixer> mMixer;
    mutable std::mutex mLock;
    std::array<Slot, kMaxSounds + 1> mSlots;
    std::list<SoundInstance> mInstances;
    std::atomic<double> mVolume = 1;
    std::atomic<double> mMasterVolume = 1;
};

} // namespace larkmead::audio
