/*
 * Plays samples and keeps the volumes and mutes. The wanted volumes stay in the members while the
 * audio interfaces get 0 during a mute, so Mute and Unmute only change the counts and then send
 * both volumes again.
 */
#include "app/AppBase.h"

#include "platform/audio/MusicInterface.h"
#include "platform/audio/SoundManager.h"

namespace larkmead {

void AppBase::PlaySample(int soundId) {
    AppBase::PlaySampleAtPan(soundId, 0);
}

void AppBase::PlaySampleAtPan(int soundId, int pan) {
    if (audio::SoundInstance* instance = mSoundManager ? mSoundManager->GetSoundInstance(soundId) : nullptr) {
        instance->SetPan(pan);
        // Nothing here keeps the instance, so it has to release itself when the sample ends.
        instance->Play(/*looping=*/false, /*autoRelease=*/true);
    }
}

double AppBase::GetMasterVolume() {
    return mSoundManager ? mSoundManager->GetMasterVolume() : 1.0;
}

double AppBase::GetMusicVolume() {
    return mMusicVolume;
}

double AppBase::GetSfxVolume() {
    return mSfxVolume;
}

void AppBase::SetMasterVolume(double volume) {
    mSfxVolume = volume;
    if (mSoundManager)
        mSoundManager->SetMasterVolume(volume);
}

void AppBase::SetMusicVolume(double volume) {
    // The lock keeps the remembered volume and the one sent to the interface in step when several
    // threads set it.
    const std::lock_guard lock(mVolumeLock);
    mMusicVolume = volume;
    if (mMusicInterface)
        mMusicInterface->SetVolume(IsMuted() ? 0 : volume);
}

void AppBase::SetSfxVolume(double volume) {
    const std::lock_guard lock(mVolumeLock);
    mSfxVolume = volume;
    if (mSoundManager)
        mSoundManager->SetVolume(IsMuted() ? 0 : volume);
}

bool AppBase::IsMuted() {
    return mMuteCount > 0;
}

// Mutes are counted, so two calls need two Unmute calls before sound returns.
void AppBase::Mute(bool automatic) {
    ++mMuteCount;
    if (automatic)
        ++mAutoMuteCount;
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

void AppBase::Unmute(bool automatic) {
    // An Unmute too many is ignored and cannot push the count below zero.
    if (mMuteCount > 0) {
        --mMuteCount;
        if (automatic && mAutoMuteCount > 0)
            --mAutoMuteCount;
    }
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

} // namespace larkmead
