#pragma once
// Procedural sound: band-limited oscillators, envelopes, pitch sweeps and low-pass
// filters mixed into a mono buffer at 44.1 kHz, then turned into an engine::Sound.
// The game's sound generators build every effect and tune with this (and with
// Sequencer for tunes written as notes).
//
//   Synth synth(0.4f);
//   synth.AddNote(Instrument(Waveform::Square, 0.5f).Sweep(12.0f), 440.0f, 0.0f, 0.25f);
//   Sound blip = synth.ToSound();
//
// Every note starts and ends at silence (attack and release are never shorter than
// 1.5 ms), so notes never click; FadeEdges makes a whole clip start and end at zero, so
// a looped clip has no click at the seam either.
#include <cstdint>
#include <vector>

#include "engine/assets/Image.h"

namespace engine {

enum class Waveform {
    Sine,
    Square,  ///< pulse of width `duty`, with rounded edges (see Instrument::softness)
    Triangle,
    Saw,    ///< rising saw with a rounded reset
    Noise,  ///< random values at `frequency` per second, smoothly joined (44100: white)
};

/// Attack-decay-sustain-release loudness of a note, times in seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.08f;
    /// Level held after the decay, 0 to 1.
    float sustain = 0.7f;
    /// Fade after the note is released (the note's length does not include it).
    float release = 0.06f;

    /// Shortest attack and release used, in seconds, whatever the fields say.
    static constexpr float kShortestEdge = 0.0015f;

    /// Loudness 0..1 at `t` seconds after the start of a note held for `held` seconds.
    float Level(float t, float held) const;
    /// Seconds the note sounds in total when held for `held` seconds.
    float Duration(float held) const;
};

/// How a note sounds. The chaining setters let a tune name only what it changes:
/// `Instrument(Waveform::Triangle, 0.5f).Adsr(0.01f, 0.1f, 0.6f, 0.3f).LowPass(2500.0f)`.
struct Instrument {
    Instrument(Waveform waveform = Waveform::Sine, float loudness = 1.0f) : wave(waveform), volume(loudness) {}

    Instrument& Adsr(float attack, float decay, float sustain, float release) {
        envelope = {attack, decay, sustain, release};
        return *this;
    }
    Instrument& Duty(float fraction) {
        duty = fraction;
        return *this;
    }
    Instrument& Soft(float fraction) {
        softness = fraction;
        return *this;
    }
    Instrument& Sweep(float semitones) {
        pitchSweep = semitones;
        return *this;
    }
    Instrument& Vibrato(float depthSemitones, float rateHz) {
        vibratoDepth = depthSemitones;
        vibratoRate = rateHz;
        return *this;
    }
    Instrument& LowPass(float fromHz, float toHz = 0.0f) {
        lowpass = fromHz;
        lowpassEnd = toHz;
        return *this;
    }

    Waveform wave = Waveform::Sine;
    Envelope envelope;
    /// Loudness multiplier of every note played with it.
    float volume = 1.0f;
    /// Square only: fraction of the period spent high, 0.05 to 0.95.
    float duty = 0.5f;
    /// Square and saw: fraction of a period each jump is spread over (rounder, less harsh).
    float softness = 0.03f;
    /// Pitch change over the held part of the note, in semitones (negative falls).
    float pitchSweep = 0.0f;
    /// Vibrato depth in semitones and rate in Hz (0 depth: none).
    float vibratoDepth = 0.0f;
    float vibratoRate = 5.5f;
    /// Low-pass cutoff at the note's start and end, Hz (0: no filter; end 0: same as start).
    float lowpass = 0.0f;
    float lowpassEnd = 0.0f;
};

/// A mono mixing buffer at 44.1 kHz.
class Synth {
public:
    static constexpr int kSampleRate = 44100;

    /// A silent buffer `seconds` long. `seed` fixes the noise, so a clip is the same every run.
    explicit Synth(float seconds, std::uint32_t seed = 1);

    /// Length in seconds and in samples.
    float seconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }
    int frames() const { return static_cast<int>(samples_.size()); }

    /// When on, parts of notes that run past the end continue from the start (for loops).
    void SetWrap(bool wrap) { wrap_ = wrap; }

    /// Mixes one note: `frequency` Hz, starting at `start` s, held `held` s, then released.
    /// `volume` multiplies the instrument's.
    void AddNote(const Instrument& instrument, float frequency, float start, float held, float volume = 1.0f);

    /// Filters the whole buffer with a gentle low-pass (12 dB per octave) at `cutoff` Hz.
    void LowPass(float cutoff);
    /// Multiplies every sample.
    void Gain(float factor);
    /// Ramps the first and last `seconds` to zero (equal-power, so the ear barely notices).
    void FadeEdges(float seconds = 0.004f);
    /// Largest absolute sample.
    float Peak() const;

    /// 16-bit mono Sound at 44.1 kHz. A mix that would clip is scaled down to a peak of 0.98.
    Sound ToSound() const;

    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    /// Frequency in Hz of a MIDI note number (69 is A4, 440 Hz).
    static float MidiFrequency(float midi);
    /// One note on its own, as a clip exactly as long as it sounds: the usual one-shot effect.
    static Sound Tone(const Instrument& instrument, float frequency, float held, float volume = 1.0f);

private:
    float NextNoise();

    std::vector<float> samples_;
    std::uint32_t noiseState_;
    bool wrap_ = false;
};

}  // namespace engine
