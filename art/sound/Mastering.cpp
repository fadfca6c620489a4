/*
 * Turns a raw float buffer into a finished 16-bit clip. Finish takes the samples by value, so the
 * steps can work on them in place, and ToSound then copies the result out as integers. Levelling
 * comes after the echo because added repeats can raise the peak, and the fades follow it because
 * they only ever lower samples. The loop flag reaches RemoveDc and AddEcho, which then read the
 * buffer as a ring.
 */
#include "art/sound/Mastering.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace art {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(engine::Synth::kSampleRate);
}  // namespace

engine::Sound Mastering::Finish(std::vector<float> samples, const Options& options) {
    RemoveDc(samples, options.loop);
    if (options.echoDelay > 0.0f && options.echoGain > 0.0f)
        AddEcho(samples, options.echoDelay, options.echoGain, options.echoRepeats, options.loop);
    // The echo's low end can bring a little offset back; a second pass costs nothing.
    RemoveDc(samples, options.loop);
    Normalise(samples, options.peak);
    FadeEdges(samples, options.edgeFade);
    return ToSound(samples);
}

void Mastering::RemoveDc(std::vector<float>& samples, bool loop) {
    if (samples.empty()) return;
    // One-pole DC blocker: y[n] = x[n] - x[n-1] + r * y[n-1], corner near 20 Hz.
    const float r = 1.0f - 2.0f * kPi * 20.0f / kRate;
    // With no history, the first output of a one-shot clip equals its first input sample.
    float x1 = 0.0f, y1 = 0.0f;
    // A loop is filtered as if it had just played through once, so the seam matches.
    if (loop) {
        // In a ring, the sample before the first is the last. This pass only settles y1 and writes
        // nothing back, so the second pass starts from the state the end of the loop leaves
        // behind.
        x1 = samples.back();
        for (float x : samples) {
            y1 = x - x1 + r * y1;
            x1 = x;
        }
    }
    for (float& s : samples) {
        const float x = s;
        y1 = x - x1 + r * y1;
        x1 = x;
        s = y1;
    }
}

void Mastering::AddEcho(std::vector<float>& samples, float delay, float gain, int repeats, bool loop) {
    const long n = static_cast<long>(samples.size());
    const long d = std::lround(delay * kRate);
    if (n == 0 || d <= 0 || repeats <= 0) return;
    // Repeats are taken from an untouched copy; reading the buffer being written would echo the
    // echoes.
    const std::vector<float> dry = samples;
    float level = gain;
    for (int k = 1; k <= repeats; ++k, level *= gain) {
        const long offset = d * k;
        for (long i = 0; i < n; ++i) {
            long from = i - offset;
            if (from < 0) {
                if (!loop) continue;
                // The offset may exceed the whole buffer: with n = 100 and from = -250, the
                // remainder is -50 and the index becomes 50.
                from = ((from % n) + n) % n;
            }
            samples[static_cast<std::size_t>(i)] += level * dry[static_cast<std::size_t>(from)];
        }
    }
}

void Mastering::Normalise(std::vector<float>& samples, float peak) {
    const float now = Peak(samples);
    // Near silence is left alone, as dividing by such a small peak would blow up rounding noise.
    if (now <= 1e-6f) return;
    const float factor = std::clamp(peak, 0.0f, 1.0f) / now;
    for (float& s : samples) s *= factor;
}

void Mastering::FadeEdges(std::vector<float>& samples, float seconds) {
    const long n = static_cast<long>(samples.size());
    // At 44.1 kHz, 0.003 s is 132.3 samples, rounded up to 133. Capping at half the clip keeps the
    // two ramps from overlapping.
    const long ramp = std::min(static_cast<long>(std::ceil(seconds * kRate)), n / 2);
    if (n == 0) return;
    for (long i = 0; i < ramp; ++i) {
        const float g = std::sin(0.5f * kPi * static_cast<float>(i) / static_cast<float>(ramp));
        samples[static_cast<std::size_t>(i)] *= g;
        samples[static_cast<std::size_t>(n - 1 - i)] *= g;
    }
    // Covers clips whose ramp came out as zero, such as a single sample.
    samples.front() = 0.0f;
    samples.back() = 0.0f;
}

float Mastering::Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

engine::Sound Mastering::ToSound(const std::vector<float>& samples) {
    engine::Sound sound;
    sound.sampleRate = engine::Synth::kSampleRate;
    sound.channels = 1;
    sound.samples.resize(samples.size());
    // The clamp keeps the conversion within 16 bits; 0.8 becomes 26214 and -1 becomes -32767.
    for (std::size_t i = 0; i < samples.size(); ++i)
        sound.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return sound;
}

}  // namespace art
