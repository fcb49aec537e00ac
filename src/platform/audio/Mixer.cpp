/*
 * Adds the registered sources into one stereo stream and clips it to full scale. With a device
 * open, SDL pulls the frames through a callback; without one, Tick and Render move the sources on
 * instead. Both ways lead to Mix, which holds mLock while the sources run, so a source must not
 * add or remove sources from within MixInto.
 */
#include "platform/audio/Mixer.h"

#include "platform/os/Environment.h"
#include "platform/os/Log.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace larkmead::audio {

namespace {

/// About 12 ms: short enough for a click to be heard at once.
constexpr int kDeviceBufferFrames = 512;

} // namespace

std::shared_ptr<Mixer> Mixer::Shared() {
    static std::mutex lock;
    static std::weak_ptr<Mixer> shared;
    const std::lock_guard guard(lock);
    std::shared_ptr<Mixer> mixer = shared.lock();
    if (!mixer)
        shared = mixer = std::make_shared<Mixer>();
    return mixer;
}

Mixer::Mixer() {
    if (!os::IsHeadless())
        OpenDevice();
}

Mixer::~Mixer() {
    if (mDevice) {
        SDL_CloseAudioDevice(mDevice);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void Mixer::OpenDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceBufferFrames;
    wanted.userdata = this;
    wanted.callback = [](void* self, Uint8* buffer, int size) {
        static_cast<Mixer*>(self)->Mix({reinterpret_cast<Frame*>(buffer), size / sizeof(Frame)});
    };

    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // No format changes are allowed, so SDL converts for the hardware itself and the callback can
    // treat its buffer as Frames: 4096 bytes are 512 of them.
    if (started)
        mDevice = SDL_OpenAudioDevice(nullptr, false, &wanted, nullptr, 0);
    if (mDevice) {
        SDL_PauseAudioDevice(mDevice, false);
        return;
    }
    // The error text is fetched before the subsystem is shut down.
    os::LogWarning(std::string("Playing without sound: ") + SDL_GetError());
    if (started)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::AddSource(Source* source) {
    const std::lock_guard lock(mLock);
    mSources.push_back(source);
}

void Mixer::RemoveSource(Source* source) {
    const std::lock_guard lock(mLock);
    std::erase(mSources, source);
}

void Mixer::Tick() {
    if (mDevice)
        return;
    // Mixed only to be dropped, so that sounds still advance and end.
    std::array<Frame, kFramesPerTick> unheard;
    Mix(unheard);
}

std::vector<Frame> Mixer::Render(int frameCount) {
    std::vector<Frame> frames(frameCount);
    Mix(frames);
    return frames;
}

void Mixer::Mix(std::span<Frame> output) {
    std::ranges::fill(output, Frame{});
    const std::lock_guard lock(mLock);
    for (Source* source : mSources)
        source->MixInto(output);
    // Clipping waits for the full sum: 0.8 + 0.5 - 0.4 stays 0.9, where clipping after two sources
    // would leave 0.6.
    for (Frame& frame : output)
        frame = {std::clamp(frame.left, -1.0f, 1.0f), std::clamp(frame.right, -1.0f, 1.0f)};
}

} // namespace larkmead::audio
