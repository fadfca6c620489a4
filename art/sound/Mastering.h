#pragma once
// The last steps every generated clip goes through before it becomes a Sound: removing any
// DC offset, a soft echo for room, bringing the level to a set peak and fading the edges to
// silence. Looping clips (music) treat their buffer as a ring, so each step continues across
// the seam and the loop point stays inaudible.
#include <vector>

#include "engine/assets/Image.h"

namespace art {

/// Post-processing of mono float buffers at 44.1 kHz.
class Mastering {
public:
    /// How a clip is finished.
    struct Options {
        /// True for a clip that loops: every step wraps round the end of the buffer.
        bool loop = false;
        /// Echo delay in seconds (0: no echo) and the loudness of the first repeat, 0..1.
        float echoDelay = 0.0f;
        float echoGain = 0.0f;
        /// Number of repeats, each `echoGain` times quieter than the one before.
        int echoRepeats = 2;
        /// Largest absolute sample after levelling, 0..1 (full scale is 1).
        float peak = 0.8f;
        /// Length of the fades to silence at both ends, in seconds.
        float edgeFade = 0.003f;
    };

    /// Runs every step of `options` over `samples` and returns the 16-bit mono Sound.
    static engine::Sound Finish(std::vector<float> samples, const Options& options);

    /// Removes the DC offset with a gentle high-pass (about 20 Hz).
    static void RemoveDc(std::vector<float>& samples, bool loop);
    /// Adds `repeats` delayed copies of the buffer, `delay` seconds apart, the first at
    /// `gain` and each further one `gain` times quieter.
    static void AddEcho(std::vector<float>& samples, float delay, float gain, int repeats, bool loop);
    /// Scales the buffer so that its largest absolute sample is `peak` (silence stays silent).
    static void Normalise(std::vector<float>& samples, float peak);
    /// Ramps the first and last `seconds` to zero (quarter-sine ramps).
    static void FadeEdges(std::vector<float>& samples, float seconds);
    /// Largest absolute sample.
    static float Peak(const std::vector<float>& samples);
    /// 16-bit mono Sound at 44.1 kHz of a buffer already within [-1, 1].
    static engine::Sound ToSound(const std::vector<float>& samples);
};

}  // namespace art
