#pragma once

#include "platform/audio/Mixer.h"

namespace larkmead::audio {

/// How 16-bit samples with interleaved channels are to be played.
struct PcmFormat {
    static constexpr int kMaxRate = 384000;

    int rate = 0;
    int channels = 0;

    bool operator==(const PcmFormat&) const = default;
    bool IsPlayable() const { return rate > 0 && rate <= kMaxRate && channels > 0; }

    /// Mono goes to both sides; channels after the second are dropped.
    Frame ToFrame(const int16_t* samples) const {
        constexpr float kFullScale = 32768;
        return {samples[0] / kFullScale, samples[channels > 1 ? 1 : 0] / kFullScale};
    }
};

/// Plays frames of any rate at the mixer's, by linear interpolation.
class Resampler {
public:
    /// Adds frames to `output`, taking them from `bool pull(Frame&)`. False once that has run dry.
    template <typename Pull>
    bool MixInto(std::span<Frame> output, int rate, Frame gain, Pull pull) {
        const double step = static_cast<double>(rate) / Mixer::kSampleRate;
        for (Frame& frame : output) {
            for (; mLead > 0; --mLead) {
                mPrevious = mLatest;
                if (!pull(mLatest))
                    return false;
            }
            const auto lead = static_cast<float>(mLead);
            frame.left += gain.left * (mLatest.left + (mLatest.left - mPrevious.left) * lead);
            frame.right += gain.right * (mLatest.right + (mLatest.right - mPrevious.right) * lead);
            mLead += step;
        }
        return true;
    }

private:
    Frame mPrevious;
    Frame mLatest;
    /// How far the output is ahead of `mLatest`, in source frames.
    double mLead = 1;
};

/// Any number, NaN included, as a volume from 0 to 1.
inline double ClampVolume(double volume) {
    return volume > 1 ? 1 : volume > 0 ? volume : 0;
}

} // namespace larkmead::audio
