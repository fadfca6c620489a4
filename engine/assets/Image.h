#pragma once
// Pictures and sounds as plain data: what generators produce and files decode to.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// An RGBA picture, 8 bits a channel, straight alpha, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
    /// World units per pixel's reciprocal: how many pixels make one world unit when drawn
    /// as a sprite (100 by default).
    float pixelsPerUnit = 100.0f;
    /// Pivot in [0, 1] from the left and from the bottom (0.5, 0.5 is the centre).
    float pivotX = 0.5f, pivotY = 0.5f;

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/// Mono or stereo 16-bit PCM.
struct Sound {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved when stereo

    bool empty() const { return samples.empty(); }
    /// Length in seconds.
    float Length() const {
        return channels > 0 && sampleRate > 0 ? static_cast<float>(samples.size()) / channels / sampleRate : 0.0f;
    }
};

}  // namespace engine
