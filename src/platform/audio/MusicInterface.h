#pragma once

#include "platform/audio/Mixer.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace larkmead::audio {

/// Ogg Vorbis tracks by id, decoded as they play. An id without a track is ignored. Positions are in
/// milliseconds, fade speeds in volume per `Update`. Callable from any thread.
class MusicInterface final : private Mixer::Source {
public:
    /// As a start position: go on from where the track is, or from its beginning when it is stopped.
    static constexpr int kKeepPosition = -1;

    explicit MusicInterface(std::shared_ptr<Mixer> mixer = Mixer::Shared());
    ~MusicInterface();

    /// Opens a data file; the name includes its ".ogg". A failure is logged with the file's name.
    bool LoadMusic(int musicId, const std::string& fileName);
    void UnloadMusic(int musicId);

    /// Starts a track at full volume.
    void PlayMusic(int musicId, int offset = 0, bool noLoop = false);
    void StopAllMusic();
    void PauseAllMusic();
    void ResumeAllMusic();

    /// Plays a track and raises its volume to 1: from silence when it was stopped, else from where it is.
    void FadeIn(int musicId, int startPosition, double speed, bool looping);
    void FadeOut(int musicId, bool stopWhenFaded, double speed);
    void FadeOutAll(bool stopWhenFaded, double speed);

    /// The volume of all music, 0 to 1.
    void SetVolume(double volume);
    double GetVolume() const { return mVolume; }

    /// Moves the fades (and the null device, see `Mixer::Tick`) on by one update.
    void Update();

    /// True for a track that is fading out too, false for a paused one.
    bool IsPlaying(int musicId) const;
    /// The ids for which `IsPlaying` holds, in rising order.
    std::vector<int> GetPlayingIds() const;
    /// Where the track's fade stands, 0 to 1.
    double GetTrackVolume(int musicId) const;

private:
    struct Track;

    /// The caller holds the lock.
    Track* FindTrack(int musicId) const;
    void ForEachTrack(const std::function<void(Track&)>& action);
    void MixInto(std::span<Frame> output) override;

    const std::shared_ptr<Mixer> mMixer;
    mutable std::mutex mLock;
    std::map<int, std::unique_ptr<Track>> mTracks;
    std::atomic<double> mVolume = 1;
};

} // namespace larkmead::audio
