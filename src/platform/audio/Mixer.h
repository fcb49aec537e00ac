#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace larkmead::audio {

/// One moment of stereo sound; full scale is -1 to 1.
struct Frame {
    float left = 0;
    float right = 0;
};

/// Adds up the sound effects and the music and feeds the audio device. Headless, or on a machine without
/// sound, it plays into a null device that moves on only through `Tick` and `Render`.
class Mixer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kFramesPerTick = kSampleRate / 100;

    class Source {
    public:
        /// Adds the source's next frames to `output`. Runs on the audio thread.
        virtual void MixInto(std::span<Frame> output) = 0;

    protected:
        ~Source() = default;
    };

    /// The program's mixer. It lives, and keeps the device open, while somebody holds it.
    static std::shared_ptr<Mixer> Shared();

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    void AddSource(Source* source);
    /// Once this returns the audio thread is done with the source.
    void RemoveSource(Source* source);

    /// Lets the 10 ms of one update pass on the null device; a real device keeps its own time.
    void Tick();

    /// Plays the next frames and returns them, as the device would get them.
    std::vector<Frame> Render(int frameCount);

private:
    void OpenDevice();
    void Mix(std::span<Frame> output);

    std::mutex mLock;
    std::vector<Source*> mSources;
    uint32_t mDevice = 0;
};

} // namespace larkmead::audio
