/*
 * Keeps a stamp of the update count for each sound id, so that one-shots asked for again too soon
 * are dropped, and holds running loops in a map until a stop call releases their instances.
 */
#include "app/SoundPlayer.h"

#include "app/AppBase.h"
#include "platform/audio/SoundManager.h"

namespace larkmead {

void SoundPlayer::PlaySound(int soundId, int minimumGap) {
    const auto last = mLastPlayed.find(soundId);
    if (last != mLastPlayed.end() && mUpdateCount - last->second <= minimumGap)
        return;
    if (audio::SoundInstance* instance = NewInstance(soundId))
        instance->Play(/*looping=*/false, /*autoRelease=*/true);
    // A dropped repeat leaves the stamp alone. With a gap of 5, a sound stamped at update 100 is
    // dropped up to 105 and plays at 106.
    mLastPlayed[soundId] = mUpdateCount;
}

void SoundPlayer::StartLoop(int soundId) {
    if (mLoops.contains(soundId))
        return;
    if (audio::SoundInstance* instance = NewInstance(soundId)) {
        instance->Play(/*looping=*/true, /*autoRelease=*/false);
        mLoops[soundId] = instance;
    }
}

void SoundPlayer::StopLoop(int soundId) {
    if (const auto loop = mLoops.extract(soundId))
        loop.mapped()->Release();
}

void SoundPlayer::StopAllLoops() {
    for (const auto& [soundId, instance] : mLoops)
        instance->Release();
    mLoops.clear();
}

audio::SoundInstance* SoundPlayer::NewInstance(int soundId) const {
    return mApp->mSoundManager ? mApp->mSoundManager->GetSoundInstance(soundId) : nullptr;
}

} // namespace larkmead
