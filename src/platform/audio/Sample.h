#pragma once

#include "platform/audio/Resampler.h"

#include <string>

namespace larkmead::audio {

/// A sound effect, decoded whole.
struct Sample {
    PcmFormat format;
    /// At least one frame.
    std::vector<int16_t> samples;
};

/// Loads the data file `path` + ".ogg", or else + ".wav". Null, with a warning, when that fails.
std::shared_ptr<const Sample> LoadSample(const std::string& path);

} // namespace larkmead::audio
