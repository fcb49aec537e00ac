/*
 * Keeps music tracks by id and mixes the playing ones into the shared Mixer. The game's calls
 * change a track's state, volume and fade, while MixInto reads them and decodes, possibly on the
 * audio thread, so mLock guards the tracks. Update has to be called regularly: it moves the fades
 * on by one step and lets time pass on a mixer without a device.
 */
#include "platform/audio/MusicInterface.h"

#include "platform/audio/VorbisStream.h"
#include "platform/os/Log.h"

#include <cmath>
#include <optional>

namespace larkmead::audio {

struct MusicInterface::Track {
    enum class State { Stopped, Playing, Paused };

    struct Fade {
        double target = 0;
        double speed = 0;
        bool stopAtTarget = false;
    };

    void Play(int position, bool loop) {
        // A stopped track has no position to keep, so it seeks in either case, and a seek that
        // fails falls back to the start. What was decoded or resampled at the old position must
        // go, or it would still be heard. Volume and fade are left to the caller.
        if (position != kKeepPosition || state == State::Stopped) {
            if (!stream->Seek(position))
                stream->Seek(0);
            decoded = {};
            resampler = {};
        }
        state = State::Playing;
        looping = loop;
    }

    void Stop() {
        state = State::Stopped;
        // A later FadeIn rises from the current volume, so a stopped track has to be left silent.
        volume = 0;
        fade.reset();
    }

    void FadeOut(bool stopWhenFaded, double speed) {
        if (state != State::Stopped)
            fade = Fade{0, speed, stopWhenFaded};
    }

    void StepFade() {
        if (!fade)
            return;
        // Keeps the rounding errors of many small steps from costing one step more.
        constexpr double kSlack = 1e-9;
        // The speed is the change per update: from 1 to 0 at 0.25 the volume goes 0.75, 0.5, 0.25,
        // and the fourth call lands on 0 without overshooting. A speed of zero or less jumps to
        // the target at once. Paused tracks fade too.
        if (fade->speed > 0 && std::abs(fade->target - volume) > fade->speed + kSlack) {
            volume += std::copysign(fade->speed, fade->target - volume);
        } else if (fade->stopAtTarget) {
            Stop();
        } else {
            volume = fade->target;
            fade.reset();
        }
    }

    bool NextFrame(Frame& frame) {
        if (decoded.empty())
            decoded = stream->Read();
        // Rewinds only once per call, so a looping stream that yields nothing ends the track
        // instead of spinning here forever.
        if (decoded.empty() && looping && stream->Seek(0))
            decoded = stream->Read();
        if (decoded.empty())
            return false;
        frame = stream->GetFormat().ToFrame(decoded.data());
        // Takes one sample per channel, which relies on Read returning whole frames.
        decoded = decoded.subspan(stream->GetFormat().channels);
        return true;
    }

    void MixInto(std::span<Frame> output, double musicVolume) {
        const auto gain = static_cast<float>(volume * musicVolume);
        const auto pull = [this](Frame& frame) { return NextFrame(frame); };
        if (state == State::Playing &&
            !resampler.MixInto(output, stream->GetFormat().rate, {gain, gain}, pull))
            Stop();
    }

    std::unique_ptr<VorbisStream> stream;
    std::span<const int16_t> decoded;
    Resampler resampler;
    State state = State::Stopped;
    bool looping = false;
    double volume = 0;
    std::optional<Fade> fade;
};

MusicInterface::MusicInterface(std::shared_ptr<Mixer> mixer) : mMixer(std::move(mixer)) {
    mMixer->AddSource(this);
}

MusicInterface::~MusicInterface() {
    // Must come before the members go, since the mixer may be calling MixInto until this returns.
    mMixer->RemoveSource(this);
}

bool MusicInterface::LoadMusic(int musicId, const std::string& fileName) {
    std::string error;
    auto track = std::make_unique<Track>();
    track->stream = VorbisStream::Open(fileName, error);
    if (!track->stream) {
        os::LogWarning("Cannot load the music '" + fileName + "': " + error);
        return false;
    }
    // The file is opened before the lock is taken, so a slow load does not hold up mixing. A
    // failed load leaves an earlier track under this id in place.
    const std::lock_guard lock(mLock);
    mTracks[musicId] = std::move(track);
    return true;
}

void MusicInterface::UnloadMusic(int musicId) {
    const std::lock_guard lock(mLock);
    mTracks.erase(musicId);
}

void MusicInterface::PlayMusic(int musicId, int offset, bool noLoop) {
    const std::lock_guard lock(mLock);
    if (Track* track = FindTrack(musicId)) {
        track->Play(offset, !noLoop);
        track->volume = 1;
        track->fade.reset();
    }
}

void MusicInterface::StopAllMusic() {
    ForEachTrack([](Track& track) { track.Stop(); });
}

void MusicInterface::PauseAllMusic() {
    ForEachTrack([](Track& track) {
        if (track.state == Track::State::Playing)
            track.state = Track::State::Paused;
    });
}

void MusicInterface::ResumeAllMusic() {
    ForEachTrack([](Track& track) {
        if (track.state == Track::State::Paused)
            track.state = Track::State::Playing;
    });
}

void MusicInterface::FadeIn(int musicId, int startPosition, double speed, bool looping) {
    const std::lock_guard lock(mLock);
    if (Track* track = FindTrack(musicId)) {
        track->Play(startPosition, looping);
        // The volume is not reset, so a track that is already sounding rises from where it is.
        track->fade = Track::Fade{1, speed, false};
    }
}

void MusicInterface::FadeOut(int musicId, bool stopWhenFaded, double speed) {
    const std::lock_guard lock(mLock);
    if (Track* track = FindTrack(musicId))
        track->FadeOut(stopWhenFaded, speed);
}

void MusicInterface::FadeOutAll(bool stopWhenFaded, double speed) {
    ForEachTrack([&](Track& track) { track.FadeOut(stopWhenFaded, speed); });
}

void MusicInterface::SetVolume(double volume) {
    // Applied as a factor while mixing, so the tracks' own volumes and fades stay as they are.
    mVolume = ClampVolume(volume);
}

void MusicInterface::Update() {
    ForEachTrack([](Track& track) { track.StepFade(); });
    // Called with mLock released, because on a mixer without a device Tick comes back into
    // MixInto, which takes it.
    mMixer->Tick();
}

bool MusicInterface::IsPlaying(int musicId) const {
    const std::lock_guard lock(mLock);
    const Track* track = FindTrack(musicId);
    return track && track->state == Track::State::Playing;
}

std::vector<int> MusicInterface::GetPlayingIds() const {
    const std::lock_guard lock(mLock);
    std::vector<int> ids;
    for (const auto& [id, track] : mTracks) {
        if (track->state == Track::State::Playing)
            ids.push_back(id);
    }
    return ids;
}

double MusicInterface::GetTrackVolume(int musicId) const {
    const std::lock_guard lock(mLock);
    const Track* track = FindTrack(musicId);
    return track ? track->volume : 0;
}

// The caller must hold mLock and drop the pointer before releasing it, since loading or unloading
// can destroy the track.
MusicInterface::Track* MusicInterface::FindTrack(int musicId) const {
    const auto found = mTracks.find(musicId);
    return found == mTracks.end() ? nullptr : found->second.get();
}

// The action runs under mLock, so it must not call a method that takes the lock itself.
void MusicInterface::ForEachTrack(const std::function<void(Track&)>& action) {
    const std::lock_guard lock(mLock);
    for (const auto& [id, track] : mTracks)
        action(*track);
}

void MusicInterface::MixInto(std::span<Frame> output) {
    ForEachTrack([&](Track& track) { track.MixInto(output, mVolume); });
}

} // namespace larkmead::audio
