#pragma once

#include <string>
#include <vector>

namespace larkmead::artgen {

constexpr int kSampleRate = 44100;

/// One channel of sound, from -1 to 1.
using Samples = std::vector<float>;

struct Instrument;

const Instrument& FindInstrument(const std::string& name);

/// One note that slides from one frequency to the other while it is held, and then dies away.
Samples PlayNote(const Instrument& instrument, double fromHertz, double toHertz, double heldSeconds);

} // namespace larkmead::artgen
