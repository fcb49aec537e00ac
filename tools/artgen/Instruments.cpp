/*
 * Synthesises notes from a table of instruments. PlayNote adds up decaying sine partials and a
 * band of filtered noise, then shapes the sum with an attack and a release. FindInstrument hands
 * out references into a static table, so callers may hold on to them.
 */
#include "Instruments.h"

#include "Expression.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larkmead::artgen {

/// Times are in seconds.
struct Instrument {
    struct Partial {
        /// Of the note's frequency.
        double multiple;
        double level;
        /// The time in which it falls to about a third.
        double decay;
    };

    double attack;
    double release;
    std::vector<Partial> partials;
    /// As a share of the frequency.
    double vibrato = 0;
    /// Hiss around a multiple of the note's frequency.
    Partial noise{1, 0, 1};
};

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kVibratoHertz = 5.2;
constexpr double kVibratoOnsetSeconds = 0.3;

/// Lets through what lies near a frequency: a damped spring that the input pushes.
class Resonator {
public:
    // Returns the spring's speed, not its position, so the answer to a steady input dies away. The
    // state carries over from call to call, which is why PlayNote makes a new Resonator for a
    // note.
    double Filter(double input, double hertz) {
        constexpr double kDamping = 0.6;
        constexpr double kHighestStableStep = 1.2;
        // The cap is reached near 8400 Hz, and the band rises no further. Steps of about 1.5 would
        // make the motion grow without end.
        const double step = std::min(kTurn * hertz / kSampleRate, kHighestStableStep);
        mPosition += step * mSpeed;
        mSpeed += step * (input - mPosition - kDamping * mSpeed);
        return mSpeed;
    }

private:
    double mPosition = 0;
    double mSpeed = 0;
};

} // namespace

const Instrument& FindInstrument(const std::string& name) {
    // The braces follow the order of the fields: attack, release, partials, vibrato, noise. The
    // accordion's partials at 1 and 1.004 beat against each other, 1.76 times a second at 440 Hz.
    static const std::map<std::string, Instrument> instruments{
        {"marimba", {0.002, 0.3, {{1, 1, 0.34}, {4, 0.3, 0.07}, {9.8, 0.07, 0.02}}}},
        {"bell", {0.001, 0.8, {{1, 0.8, 0.6}, {2, 0.2, 0.35}, {3, 0.1, 0.2}, {5.4, 0.07, 0.07}}}},
        {"guitar",
         {0.003,
          0.1,
          {{1, 0.7, 0.6}, {2, 0.4, 0.32}, {3, 0.22, 0.2}, {4, 0.1, 0.13}, {5, 0.07, 0.08}, {7, 0.03, 0.04}}}},
        {"bass", {0.006, 0.07, {{1, 0.9, 0.6}, {2, 0.4, 0.3}, {3, 0.15, 0.16}, {4, 0.05, 0.08}}}},
        {"flute", {0.045, 0.1, {{1, 0.7, 4}, {2, 0.16, 3}, {3, 0.07, 2}}, 0.004, {2, 0.04, 0.2}}},
        {"accordion",
         {0.06,
          0.15,
          {{1, 0.35, 6}, {1.004, 0.25, 6}, {2, 0.2, 6}, {3.01, 0.12, 6}, {4, 0.06, 6}, {5, 0.03, 6}}}},
        {"bubble", {0.003, 0.05, {{1, 1, 0.14}, {2, 0.12, 0.06}}}},
        {"block", {0.001, 0.08, {{1, 1, 0.028}, {2.6, 0.4, 0.012}}, 0, {3, 0.4, 0.006}}},
        {"shaker", {0.012, 0.05, {}, 0, {1, 0.8, 0.035}}},
        {"wind", {0.12, 0.16, {}, 0, {1, 2.5, 1}}},
    };
    const auto found = instruments.find(name);
    if (found == instruments.end())
        throw Error("unknown instrument \"" + name + "\"");
    return found->second;
}

// Needs heldSeconds above zero, since the slide divides by it; Part::Add skips notes without
// length.
Samples PlayNote(const Instrument& instrument, double fromHertz, double toHertz, double heldSeconds) {
    Samples samples(size_t((heldSeconds + instrument.release) * kSampleRate));
    Resonator resonator;
    double phase = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double time = double(i) / kSampleRate;
        const double waver = instrument.vibrato * std::min(time / kVibratoOnsetSeconds, 1.0) *
                             std::sin(kTurn * kVibratoHertz * time);
        // Slides by ratio, so equal times cover equal intervals: halfway from 200 to 800 Hz is
        // 400.
        const double hertz =
            fromHertz * std::pow(toHertz / fromHertz, std::min(time / heldSeconds, 1.0)) * (1 + waver);
        // Summed up from sample to sample, so a changing frequency causes no jump. It must not be
        // wrapped at a full turn, because multiples such as 9.8 would jump there.
        phase += kTurn * hertz / kSampleRate;

        const auto level = [&](const Instrument::Partial& partial) {
            return partial.level * std::exp(-time / partial.decay);
        };
        double value = level(instrument.noise) *
                       resonator.Filter(Noise(std::uint32_t(i)) * 2 - 1, hertz * instrument.noise.multiple);
        for (const Instrument::Partial& partial : instrument.partials) {
            // A partial above half the sample rate would fold back as a wrong, lower tone.
            if (hertz * partial.multiple < kSampleRate / 2)
                value += level(partial) * std::sin(phase * partial.multiple);
        }
        // Squared below, so halfway through the release a quarter of the loudness is left.
        const double fade = 1 - std::max(time - heldSeconds, 0.0) / instrument.release;
        samples[i] = float(value * std::min(time / instrument.attack, 1.0) * fade * fade);
    }
    return samples;
}

} // namespace larkmead::artgen
