/*
 * Plays loaded sounds through a limited number of voices and adds them to the mixer's output.
 * LoadSound fills a slot, GetSoundInstance makes a voice that shares the slot's samples, and Play
 * sets it going; from then on MixInto runs it through its own resampler until it ends or is
 * released. The manager's one lock guards slots and voices alike, so the voices' methods take it
 * too, while the two volumes are atomic and need none.
 */
#include "platform/audio/SoundManager.h"

#include "platform/audio/Sample.h"
#include "platform/os/Log.h"

#include <algorithm>
#include <cmath>

namespace larkmead::audio {

namespace {

bool IsSoundId(int soundId) {
    return soundId >= 1 && soundId <= SoundManager::kMaxSounds;
}

} // namespace

SoundInstance::SoundInstance(SoundManager& manager, int soundId, std::shared_ptr<const Sample> sample)
    : mManager(manager), mSoundId(soundId), mSample(std::move(sample)) {}

void SoundInstance::Play(bool looping, bool autoRelease) {
    const std::lock_guard lock(mManager.mLock);
    mPosition = 0;
    // A fresh resampler takes a new frame first, so nothing of an earlier run is blended in.
    mResampler = {};
    mPlaying = true;
    mLooping = looping;
    mAutoRelease = autoRelease;
    ++mManager.mSlots[mSoundId].playCount;
}

// Only marks the voice; the next GetSoundInstance call erases it.
void SoundInstance::Release() {
    const std::lock_guard lock(mManager.mLock);
    mPlaying = false;
    mAutoRelease = true;
}

bool SoundInstance::IsPlaying() const {
    const std::lock_guard lock(mManager.mLock);
    return mPlaying;
}

void SoundInstance::SetVolume(double volume) {
    const std::lock_guard lock(mManager.mLock);
    mVolume = static_cast<float>(ClampVolume(volume));
}

void SoundInstance::SetPan(int pan) {
    const float decibels = std::abs(std::clamp(pan, -kFullPan, kFullPan)) / 100.0f;
    // A pan of -2000 is 20 decibels, so the right side gets 0.1 and the left stays at 1.
    const float otherSide = std::pow(10.0f, -decibels / 20);
    const std::lock_guard lock(mManager.mLock);
    mPanGain = pan < 0 ? Frame{1, otherSide} : Frame{otherSide, 1};
}

// The caller holds the manager's lock.
void SoundInstance::MixInto(std::span<Frame> output, float gain) {
    if (!mPlaying)
        return;
    const auto& [format, samples] = *mSample;
    const Frame sideGain{gain * mVolume * mPanGain.left, gain * mVolume * mPanGain.right};
    mPlaying = mResampler.MixInto(output, format.rate, sideGain, [&](Frame& frame) {
        // An incomplete last frame is left out: 7 stereo samples play as three frames. A loop does
        // not reset the resampler, so the last frame blends into the first.
        if (mPosition + format.channels > samples.size()) {
            if (!mLooping)
                return false;
            mPosition = 0;
        }
        frame = format.ToFrame(&samples[mPosition]);
        mPosition += format.channels;
        return true;
    });
}

SoundManager::SoundManager(std::shared_ptr<Mixer> mixer) : mMixer(std::move(mixer)) {
    mMixer->AddSource(this);
}

SoundManager::~SoundManager() {
    // Done before the members go, since mixing uses the lock and the list.
    mMixer->RemoveSource(this);
}

int SoundManager::GetFreeSoundId() const {
    const std::lock_guard lock(mLock);
    for (int soundId = 1; soundId <= kMaxSounds; ++soundId) {
        if (!mSlots[soundId].sample)
            return soundId;
    }
    return -1;
}

bool SoundManager::LoadSound(int soundId, const std::string& path) {
    if (!IsSoundId(soundId)) {
        os::LogWarning("Cannot load the sound '" + path + "': there is no free sound id");
        return false;
    }
    // Decoded before taking the lock, which mixing needs too, so a slow load does not hold up the
    // sound.
    const std::shared_ptr<const Sample> sample = LoadSample(path);
    const std::lock_guard lock(mLock);
    // A failed load empties the slot as well, and the play count starts again at 0.
    mSlots[soundId] = {sample};
    return sample != nullptr;
}

void SoundManager::ReleaseSound(int soundId) {
    const std::lock_guard lock(mLock);
    if (IsSoundId(soundId))
        mSlots[soundId] = {};
}

int SoundManager::GetSoundCount() const {
    const std::lock_guard lock(mLock);
    return std::ranges::count_if(mSlots, [](const Slot& slot) { return slot.sample != nullptr; });
}

SoundInstance* SoundManager::GetSoundInstance(int soundId) {
    const std::lock_guard lock(mLock);
    // Spent instances are freed here, so that the audio thread never has to.
    mInstances.remove_if(
        [](const SoundInstance& instance) { return instance.mAutoRelease && !instance.mPlaying; });
    if (!IsSoundId(soundId) || !mSlots[soundId].sample || mInstances.size() >= kMaxInstances)
        return nullptr;
    // A list keeps the pointers handed out valid while other voices come and go.
    return &mInstances.emplace_back(*this, soundId, mSlots[soundId].sample);
}

void SoundManager::SetVolume(double volume) {
    mVolume = ClampVolume(volume);
}

void SoundManager::SetMasterVolume(double volume) {
    mMasterVolume = ClampVolume(volume);
}

int SoundManager::GetPlayCount(int soundId) const {
    const std::lock_guard lock(mLock);
    return IsSoundId(soundId) ? mSlots[soundId].playCount : 0;
}

int SoundManager::CountPlaying(int soundId) const {
    const std::lock_guard lock(mLock);
    return std::ranges::count_if(mInstances, [&](const SoundInstance& instance) {
        // Matched by id, so voices that outlive a released sound still count.
        return instance.mSoundId == soundId && instance.mPlaying;
    });
}

void SoundManager::MixInto(std::span<Frame> output) {
    const auto gain = static_cast<float>(mVolume * mMasterVolume);
    const std::lock_guard lock(mLock);
    for (SoundInstance& instance : mInstances)
        instance.MixInto(output, gain);
}

} // namespace larkmead::audio
