/*
 * Mixes notes into one mono float buffer and converts it to 16-bit samples at the end. AddNote
 * sums each note into samples_, so overlapping notes may exceed full scale until ToSound scales
 * them down; LowPass, Gain and FadeEdges work on the whole mix so far. Wrap mode has to be set
 * before AddNote and LowPass, which both read it. The notes share one noise generator, so the
 * result depends on the seed and on the order of calls.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// Polynomial band-limited step residual: subtracting it from a jump at phase 0 rounds the
// jump over `width` of the period on each side, which removes the harsh aliasing buzz.
float StepResidual(float phase, float width) {
    // Runs from -1 at phase 0 up to 0 at `width`, and from 0 up to +1 just before phase 1. A saw,
    // falling from 1 to -1 there, thus passes through 0.
    if (phase < width) {
        float t = phase / width;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - width) {
        float t = (phase - 1.0f) / width;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Floor, not truncation, so negative phases wrap as well: -0.25 becomes 0.75.
float Wrap01(float phase) { return phase - std::floor(phase); }
}  // namespace

// --- Envelope -----------------------------------------------------------------------

float Envelope::Level(float t, float held) const {
    if (t < 0.0f) return 0.0f;
    const float a = std::max(attack, kShortestEdge);
    const float r = std::max(release, kShortestEdge);
    const float s = std::clamp(sustain, 0.0f, 1.0f);
    auto heldLevel = [&](float u) {
        if (u < a) return u / a;
        u -= a;
        // Falls in a straight line from 1 to the sustain level: with sustain 0.6, halfway through
        // the decay gives 0.8.
        if (decay > 0.0f && u < decay) return 1.0f - (1.0f - s) * (u / decay);
        return s;
    };
    if (t < held) return heldLevel(t);
    float released = (t - held) / r;
    if (released >= 1.0f) return 0.0f;
    // The release starts from the level reached when the note is let go: attack 0.1 and held 0.05
    // fade from 0.5, not from the sustain level.
    return heldLevel(std::max(held, 0.0f)) * (1.0f - released);
}

// Has to match the moment Level reaches 0, since AddNote and Render size notes by it.
float Envelope::Duration(float held) const { return std::max(held, 0.0f) + std::max(release, kShortestEdge); }

// --- Synth ---------------------------------------------------------------------------

Synth::Synth(float seconds, std::uint32_t seed)
    : samples_(static_cast<std::size_t>(std::max(0.0f, std::ceil(seconds * kSampleRate)))),
      noiseState_(seed ? seed : 0x9E3779B9u) {}

// The state must not be zero, or xorshift would return zero forever; the constructor therefore
// replaces a zero seed.
float Synth::NextNoise() {
    // xorshift32: fast, and the same sequence for the same seed on every machine.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    // The top 24 bits fit a float exactly, giving values from -1 up to just under 1.
    return static_cast<float>(noiseState_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880 Hz and 60 about 261.6 Hz.
float Synth::MidiFrequency(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

void Synth::AddNote(const Instrument& in, float frequency, float start, float held, float volume) {
    const int n = frames();
    if (n == 0 || frequency <= 0.0f) return;
    held = std::max(held, 0.0f);
    const float total = in.envelope.Duration(held);
    const int count = static_cast<int>(std::ceil(total * kSampleRate));
    const long first = std::lround(start * kSampleRate);
    const float gain = volume * in.volume;
    const float duty = std::clamp(in.duty, 0.05f, 0.95f);
    const bool bends = in.pitchSweep != 0.0f || in.vibratoDepth != 0.0f;
    const bool filtered = in.lowpass > 0.0f;
    const float cutoffEnd = in.lowpassEnd > 0.0f ? in.lowpassEnd : in.lowpass;

    float phase = 0.0f;
    // Drawn for tones too, so a sine added before a drum changes the drum's noise.
    float noiseFrom = 0.0f, noiseTo = NextNoise();
    float low1 = 0.0f, low2 = 0.0f;
    // Pitch, filter and loudness change slowly, so they are worked out once per block of
    // samples (loudness is interpolated across the block); only the wave runs per sample.
    constexpr int kBlock = 32;
    for (int blockStart = 0; blockStart < count; blockStart += kBlock) {
        const int blockEnd = std::min(blockStart + kBlock, count);
        const float t = static_cast<float>(blockStart) / kSampleRate;
        float f = frequency;
        if (bends) {
            // The sweep is complete when the hold ends and stays there through the release: a
            // sweep of 12 is at 6 semitones halfway through.
            float semitones = held > 0.0f ? in.pitchSweep * std::min(t / held, 1.0f) : 0.0f;
            if (in.vibratoDepth != 0.0f) semitones += in.vibratoDepth * std::sin(kTwoPi * in.vibratoRate * t);
            f *= std::exp2(semitones / 12.0f);
        }
        // Noise may pick a new value every sample (white); tones stop at the Nyquist limit.
        const float step = std::min(f / kSampleRate, in.wave == Waveform::Noise ? 1.0f : 0.5f);
        const float sawWidth = std::min(std::max(step, in.softness), 0.5f);
        // Half the shorter part of the wave at most, so the roundings of the two edges never
        // overlap: duty 0.25 allows 0.125.
        const float squareWidth = std::min(std::max(step, in.softness), 0.5f * std::min(duty, 1.0f - duty));
        float a = 0.0f;
        if (filtered) {
            float cutoff = in.lowpass + (cutoffEnd - in.lowpass) * (t / total);
            float w = kTwoPi * std::max(cutoff, 1.0f) / kSampleRate;
            // Stays below 1 however high the cutoff, so the filter cannot overshoot.
            a = w / (1.0f + w);
        }
        // Exact at the block's first and last sample, so a note still ends at silence.
        const float levelFrom = in.envelope.Level(t, held) * gain;
        const float levelTo = in.envelope.Level(static_cast<float>(blockEnd - 1) / kSampleRate, held) * gain;
        const float levelStep =
            blockEnd - blockStart > 1 ? (levelTo - levelFrom) / static_cast<float>(blockEnd - 1 - blockStart) : 0.0f;

        for (int i = blockStart; i < blockEnd; ++i) {
            float v = 0.0f;
            switch (in.wave) {
                case Waveform::Sine: v = std::sin(kTwoPi * phase); break;
                // The quarter shift makes the wave start at 0 and rise like the sine, reaching 1
                // at phase 0.25 and -1 at 0.75.
                case Waveform::Triangle: v = 1.0f - 4.0f * std::fabs(Wrap01(phase + 0.25f) - 0.5f); break;
                case Waveform::Saw: v = 2.0f * phase - 1.0f - StepResidual(phase, sawWidth); break;
                case Waveform::Square:
                    // The jump at phase 0 goes up, so the residual is added; the one at `duty`
                    // goes down, so a copy shifted to that phase is subtracted.
                    v = (phase < duty ? 1.0f : -1.0f) + StepResidual(phase, squareWidth) -
                        StepResidual(Wrap01(phase + 1.0f - duty), squareWidth);
                    break;
                // Glides between random values, one new value per period, so the note's frequency
                // sets how coarse the noise is.
                case Waveform::Noise: v = noiseFrom + (noiseTo - noiseFrom) * phase; break;
            }
            phase += step;
            if (phase >= 1.0f) {
                // A step is at most 1, so one subtraction always brings the phase back below 1.
                phase -= 1.0f;
                if (in.wave == Waveform::Noise) {
                    noiseFrom = noiseTo;
                    noiseTo = NextNoise();
                }
            }
            if (filtered) {
                low1 += a * (v - low1);
                low2 += a * (low1 - low2);
                v = low2;
            }
            long index = first + i;
            if (index >= n) {
                // Without wrap, later samples lie past the end too, so the note is done. With
                // wrap, the modulo also handles tails longer than the buffer.
                if (!wrap_) return;
                index %= n;
            }
            // Frames before the start of the buffer are dropped, even in wrap mode.
            if (index >= 0) samples_[static_cast<std::size_t>(index)] += v * (levelFrom + levelStep * (i - blockStart));
        }
    }
}

void Synth::LowPass(float cutoff) {
    if (samples_.empty() || cutoff <= 0.0f) return;
    const float a = 1.0f - std::exp(-kTwoPi * cutoff / kSampleRate);
    float low1 = 0.0f, low2 = 0.0f;
    // A looping clip is filtered as if it had just played its own end, so the seam matches.
    if (wrap_) {
        // Warms up on the last twentieth of a second, or on the whole clip if shorter. This must
        // precede the loop below, which overwrites the samples in place.
        std::size_t warm = std::min<std::size_t>(samples_.size(), kSampleRate / 20);
        for (std::size_t i = samples_.size() - warm; i < samples_.size(); ++i) {
            low1 += a * (samples_[i] - low1);
            low2 += a * (low1 - low2);
        }
    }
    for (float& s : samples_) {
        low1 += a * (s - low1);
        low2 += a * (low1 - low2);
        s = low2;
    }
}

void Synth::Gain(float factor) {
    for (float& s : samples_) s *= factor;
}

void Synth::FadeEdges(float seconds) {
    const int n = frames();
    // At most half the clip, so the two ramps never overlap.
    const int ramp = std::min(static_cast<int>(std::ceil(seconds * kSampleRate)), n / 2);
    if (ramp <= 0) {
        if (n > 0) samples_.front() = samples_.back() = 0.0f;
        return;
    }
    for (int i = 0; i < ramp; ++i) {
        // The gain is exactly 0 at i = 0, so the first and last samples become silent; halfway up
        // the ramp it is about 0.71.
        float g = std::sin(0.5f * kPi * static_cast<float>(i) / ramp);
        samples_[static_cast<std::size_t>(i)] *= g;
        samples_[static_cast<std::size_t>(n - 1 - i)] *= g;
    }
}

float Synth::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

Sound Synth::ToSound() const {
    Sound sound;
    sound.sampleRate = kSampleRate;
    sound.channels = 1;
    sound.samples.resize(samples_.size());
    const float peak = Peak();
    // Only ever turns down: a peak of 1.96 halves the mix, while one of 0.98 or less leaves it as
    // it is.
    const float scale = peak > 0.98f ? 0.98f / peak : 1.0f;
    for (std::size_t i = 0; i < samples_.size(); ++i)
        sound.samples[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(samples_[i] * scale, -1.0f, 1.0f) * 32767.0f));
    return sound;
}

Sound Synth::Tone(const Instrument& instrument, float frequency, float held, float volume) {
    // The buffer lasts as long as the envelope, so the release is kept whole with no silence
    // added.
    Synth synth(instrument.envelope.Duration(held));
    synth.AddNote(instrument, frequency, 0.0f, held, volume);
    return synth.ToSound();
}

}  // namespace engine
