/*
 * Turns note names into samples for effects and for looping music. A Part keeps its position in
 * steps and mixes notes into one buffer there. PlaySound scales one such buffer; PlayMusic repeats
 * its parts round a loop of set length, pans them, adds a room and scales the result. Levels
 * before WithPeak are relative, since that step sets the final peak.
 */
#include "Score.h"

#include "Arguments.h"
#include "Expression.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace larkmead::artgen {
namespace {

constexpr int kMaxNoteSteps = 64;

/// Reads "C4", "F#5" or "Bb2".
double ParsePitch(const std::string& name) {
    // A letter's place in the string is its number of semitones above C: E is 4 and F is 5.
    constexpr std::string_view kScale = "C D EF G A B";
    constexpr int kConcertA = 4 * 12 + 9;
    const size_t letter = name.empty() ? kScale.npos : kScale.find(name.front());
    // A middle character other than # or b gives 0, and the length check below then refuses the
    // name.
    const int accidental = name.size() == 3 ? (name[1] == '#') - (name[1] == 'b') : 0;
    if (letter == kScale.npos || name.size() != (accidental ? 3 : 2) || name.back() < '0' ||
        name.back() > '8')
        throw Error("\"" + name + "\" is not a note");
    // C4 is 48 - 57 = -9 semitones from A4, hence about 261.6 Hz.
    return 440 * std::exp2(((name.back() - '0') * 12 + int(letter) + accidental - kConcertA) / 12.0);
}

/// What one instrument plays.
class Part {
public:
    Part(const std::string& instrument, double stepSeconds)
        : mInstrument(FindInstrument(instrument)), mStepSeconds(stepSeconds) {}

    /// Adds an item such as "C4", "C4+E4:2", "C4>G4" or "-:3".
    void Add(const std::string& item) {
        const size_t colon = item.find(':');
        const double steps = colon == item.npos ? 1
                                                : InRange("length of a note",
                                                          Evaluate(item.substr(colon + 1)), 0, kMaxNoteSteps);
        const std::string chord = item.substr(0, colon);
        if (chord != "-" && steps > 0) {
            // The notes of a chord start together, because mSteps moves on after the loop. Without
            // a `>`, front and back are the same text and the pitch holds still.
            for (const std::string& note : Split(chord, '+')) {
                const auto slide = Split(note, '>');
                Mix(ParsePitch(slide.front()), ParsePitch(slide.back()), steps);
            }
        }
        mSteps += steps;
    }

    double Steps() const { return mSteps; }
    /// Up to the end of the last step; the sound may ring on past it.
    size_t Length() const { return size_t(std::llround(mSteps * mStepSeconds * kSampleRate)); }
    const Samples& Sound() const { return mSound; }

private:
    void Mix(double fromHertz, double toHertz, double steps) {
        // A new entry is empty, which marks a note that is still to be played.
        Samples& note = mNotes[{fromHertz, toHertz, steps}];
        if (note.empty())
            note = PlayNote(mInstrument, fromHertz, toHertz, steps * mStepSeconds);
        // No player strikes every note alike.
        const float force = float(1 - 0.2 * Noise(std::uint32_t(Length())));
        const size_t start = Length();
        // A short note may end before an earlier one has rung out, so the buffer must not shrink.
        mSound.resize(std::max(mSound.size(), start + note.size()));
        for (size_t i = 0; i < note.size(); ++i)
            mSound[start + i] += note[i] * force;
    }

    const Instrument& mInstrument;
    double mStepSeconds;
    double mSteps = 0;
    Samples mSound;
    /// Each different note is worked out once.
    std::map<std::tuple<double, double, double>, Samples> mNotes;
};

void AddBars(Part& part, const Line& line, const Variables& variables, double stepsPerBar) {
    if (line.command != "bars")
        throw Error("expected \"bars\"");
    Arguments items(line, variables);
    for (int bar = 1; items.HasWord(); ++bar) {
        const double start = part.Steps();
        // A `|` closes a bar. It may be left out at the end of the line; if it is there, the outer
        // loop finds no further word and starts no empty bar.
        for (std::string item; items.HasWord() && (item = items.Word("note")) != "|";)
            part.Add(item);
        // The tolerance absorbs rounding in fractional lengths such as thirds.
        if (std::abs(part.Steps() - start - stepsPerBar) > 1e-6)
            throw Error("bar " + std::to_string(bar) + " is too " +
                        (part.Steps() - start < stepsPerBar ? "short" : "long"));
    }
    items.Finish();
}

/// Adds the echoes of a small room to a loop; those of its end are heard at its start.
void AddRoom(Samples& loop, size_t extraDelay) {
    constexpr float kFeedback = 0.68f;
    constexpr float kLevel = 0.09f;
    constexpr float kBrightness = 0.35f;
    // The delay lines read this copy, so that the echoes of one do not feed the next.
    const Samples dry = loop;
    // Without the extra delay, the first echoes come back after 34 to 68 milliseconds.
    for (const size_t delay : {1499, 1889, 2381, 2999}) {
        Samples line(delay + extraDelay);
        float dulled = 0;
        // The first time round only fills the room.
        for (size_t i = 0; i < 2 * dry.size(); ++i) {
            float& echo = line[i % line.size()];
            // Moves 35% of the way towards the returning echo, which dulls high tones. The old
            // echo must be read before the next statement overwrites it.
            dulled += (echo - dulled) * kBrightness;
            echo = dry[i % dry.size()] + dulled * kFeedback;
            if (i >= dry.size())
                loop[i - dry.size()] += dulled * kLevel;
        }
    }
}

std::vector<Samples> WithPeak(std::vector<Samples> channels, double volume) {
    // One peak for all channels keeps the balance between left and right. A peak of 1.5 and a
    // volume of 0.6 scale by 0.4.
    float peak = 0;
    for (const Samples& channel : channels) {
        for (const float sample : channel)
            peak = std::max(peak, std::abs(sample));
    }
    // Silence would lead to a division by zero below.
    if (peak == 0)
        throw Error("there is nothing to hear");
    for (Samples& channel : channels) {
        for (float& sample : channel)
            sample *= float(volume) / peak;
    }
    return channels;
}

double ReadStepSeconds(Arguments& arguments) {
    return InRange("step", arguments.Option("step", 100), 1, 2000) / 1000;
}

double ReadVolume(Arguments& arguments) {
    return InRange("volume", arguments.Option("volume", 0.6), 0, 1);
}

} // namespace

std::vector<Samples> PlaySound(Arguments& arguments) {
    Part part(arguments.Word("instrument"), ReadStepSeconds(arguments));
    while (arguments.HasWord())
        part.Add(arguments.Word("note"));
    return WithPeak({part.Sound()}, ReadVolume(arguments));
}

std::vector<Samples> PlayMusic(Arguments& arguments, const std::vector<Line>& parts,
                               const Variables& variables) {
    const double stepSeconds = ReadStepSeconds(arguments);
    const double stepsPerBar = InRange("bar", arguments.Option("bar", 8), 1, kMaxNoteSteps);
    const double bars = InRange("number of bars", arguments.Number("number of bars"), 1, 256);
    // 16 bars of 8 steps at 0.1 seconds make 564480 samples.
    const size_t length = size_t(std::llround(bars * stepsPerBar * stepSeconds * kSampleRate));
    Samples left(length);
    Samples right(length);

    for (const Line& line : parts) {
        AtLine(line, [&] {
            if (line.command != "part")
                throw Error("expected \"part\"");
            Arguments settings(line, variables);
            Part part(settings.Word("instrument"), stepSeconds);
            const double volume = ReadVolume(settings);
            const double pan = InRange("pan", settings.Option("pan", 0), -1, 1);
            settings.Finish();
            // An error in a child line carries two places, the part's and then the child's.
            for (const Line& child : line.children)
                AtLine(child, [&] { AddBars(part, child, variables, stepsPerBar); });

            // AddBars has checked that bars are full, so this rounds away floating-point error. In
            // a track of 16 bars, a part of 4 plays four times and one of 3 is refused.
            const double partBars = std::round(part.Steps() / stepsPerBar);
            if (partBars == 0 || std::fmod(bars, partBars) != 0)
                throw Error("the part does not fit the track a whole number of times");
            for (int round = 0; round < bars / partBars; ++round) {
                for (size_t i = 0; i < part.Sound().size(); ++i) {
                    // The modulo carries notes that ring past the end of the track over to its
                    // start.
                    const size_t at = (round * part.Length() + i) % length;
                    // Pan -1 doubles the left and silences the right; 0 leaves both at the part's
                    // volume.
                    left[at] += float(part.Sound()[i] * volume * (1 - pan));
                    right[at] += float(part.Sound()[i] * volume * (1 + pan));
                }
            }
        });
    }
    // A room of another size for each ear makes the sound wide.
    AddRoom(left, 0);
    AddRoom(right, 131);
    return WithPeak({left, right}, ReadVolume(arguments));
}

} // namespace larkmead::artgen
