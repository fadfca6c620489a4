#pragma once
// A small workbench for one-shot effects: notes by MIDI number or by frequency into one
// buffer, a seeded generator for the scattered parts (sparkles, crackle, bubbles), and the
// common finish (no DC, optional echo, a peak safely under full scale, silent edges).
#include <cstdint>
#include <utility>

#include "art/sound/Mastering.h"
#include "engine/RandomGenerator.h"
#include "engine/audio/Synth.h"

namespace art {

/// Builds one effect clip.
class EffectBuilder {
public:
    using I = engine::Instrument;
    using W = engine::Waveform;

    /// A silent clip `seconds` long (leave room for release and echo tails).
    explicit EffectBuilder(float seconds, std::uint64_t seed = 1)
        : synth_(seconds, static_cast<std::uint32_t>(seed * 2654435761u + 1u)), random_(seed) {}

    /// A note at MIDI pitch `midi` (fractions allowed), from `start` s, held `held` s.
    EffectBuilder& Tone(const I& instrument, float midi, float start, float held, float volume) {
        synth_.AddNote(instrument, engine::Synth::MidiFrequency(midi), start, held, volume);
        return *this;
    }
    /// A note at `hz`.
    EffectBuilder& Hz(const I& instrument, float hz, float start, float held, float volume) {
        synth_.AddNote(instrument, hz, start, held, volume);
        return *this;
    }
    /// Uniform real in [min, max] from the effect's own seeded generator.
    float Random(float min, float max) { return random_.Value(min, max); }

    /// Finishes the clip: an echo of `echoGain` after `echoDelay` s when asked, peak `peak`.
    engine::Sound Done(float echoDelay = 0.0f, float echoGain = 0.0f, float peak = 0.85f) {
        return Mastering::Finish(std::move(synth_.samples()), {.loop = false,
                                                               .echoDelay = echoDelay,
                                                               .echoGain = echoGain,
                                                               .echoRepeats = 2,
                                                               .peak = peak,
                                                               .edgeFade = 0.002f});
    }

private:
    engine::Synth synth_;
    engine::RandomGenerator random_;
};

}  // namespace art
