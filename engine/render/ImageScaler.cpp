/*
 * Resamples a picture in two passes, first across and then down, so an output pixel costs a few
 * taps per axis rather than a whole block of source pixels. Weights works out the taps for one
 * axis, and Scale calls it once for columns and once for rows. Colours are multiplied by alpha
 * before the passes and divided by it afterwards, and mirroring happens only as pixels are
 * written.
 */
#include "engine/render/ImageScaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

struct Tap {
    int index;
    float weight;
};

// For each destination pixel, the source pixels that feed it and their weights, from a
// tent whose radius is one source pixel when enlarging and one destination pixel (in
// source pixels) when shrinking.
std::vector<std::vector<Tap>> Weights(int source, int destination) {
    std::vector<std::vector<Tap>> out(static_cast<std::size_t>(destination));
    const float scale = static_cast<float>(source) / static_cast<float>(destination);
    const float radius = std::max(scale, 1.0f);
    for (int i = 0; i < destination; ++i) {
        // Pixel centres lie half a pixel in, hence the two halves: shrinking 4 to 2 gives scale 2,
        // so pixel 0 is centred at 0.5 * 2 - 0.5 = 0.5, between source pixels 0 and 1.
        const float center = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        const int lo = static_cast<int>(std::ceil(center - radius));
        const int hi = static_cast<int>(std::floor(center + radius));
        std::vector<Tap>& taps = out[static_cast<std::size_t>(i)];
        float total = 0.0f;
        for (int j = lo; j <= hi; ++j) {
            // For that pixel the radius is 2 and j runs from -1 to 2 with weights 0.25, 0.75,
            // 0.75, 0.25; j = -1 clamps to 0 and merges, leaving 1, 0.75 and 0.25.
            const float w = 1.0f - std::fabs(static_cast<float>(j) - center) / radius;
            if (w <= 0.0f) continue;
            const int clamped = std::clamp(j, 0, source - 1);
            // Neighbouring taps clamped onto the same edge pixel merge into one.
            if (!taps.empty() && taps.back().index == clamped) {
                taps.back().weight += w;
            } else {
                taps.push_back({clamped, w});
            }
            total += w;
        }
        // Dividing by the total (2 in the example, giving 0.5, 0.375, 0.125) makes the weights sum
        // to 1, so flat areas keep their colour. With no taps the nearest source pixel counts
        // alone.
        if (taps.empty()) taps.push_back({std::clamp(static_cast<int>(std::lround(center)), 0, source - 1), 1.0f});
        else
            for (Tap& t : taps) t.weight /= total;
    }
    return out;
}

}  // namespace

Image ImageScaler::Scale(const Image& source, int width, int height, bool flipX, bool flipY) {
    Image out;
    out.pixelsPerUnit = source.pixelsPerUnit;
    out.pivotX = source.pivotX;
    out.pivotY = source.pivotY;
    if (source.empty() || width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<std::size_t>(width) * height, 0u);

    const int sw = source.width, sh = source.height;
    // Premultiplied channels as floats: r, g, b, a in [0, 255].
    std::vector<float> pre(static_cast<std::size_t>(sw) * sh * 4);
    // Both bounds matter: a pixel array shorter than width * height leaves the rest as transparent
    // zeros, and a longer one is cut off.
    for (std::size_t i = 0; i < source.pixels.size() && i * 4 < pre.size(); ++i) {
        const std::uint32_t p = source.pixels[i];
        const float a = static_cast<float>(p >> 24);
        const float k = a / 255.0f;
        pre[i * 4 + 0] = static_cast<float>((p >> 16) & 0xFF) * k;
        pre[i * 4 + 1] = static_cast<float>((p >> 8) & 0xFF) * k;
        pre[i * 4 + 2] = static_cast<float>(p & 0xFF) * k;
        pre[i * 4 + 3] = a;
    }

    const auto columns = Weights(sw, width);
    const auto rows = Weights(sh, height);

    // Horizontal pass: sh rows of `width` pixels.
    std::vector<float> across(static_cast<std::size_t>(width) * sh * 4, 0.0f);
    // Only the width changes here; the height stays sh, so the row taps can index this buffer by
    // source row.
    for (int y = 0; y < sh; ++y) {
        const float* src = &pre[static_cast<std::size_t>(y) * sw * 4];
        float* dst = &across[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : columns[static_cast<std::size_t>(x)]) {
                const float* s = src + static_cast<std::size_t>(t.index) * 4;
                for (int c = 0; c < 4; ++c) acc[c] += s[c] * t.weight;
            }
            float* d = dst + static_cast<std::size_t>(x) * 4;
            for (int c = 0; c < 4; ++c) d[c] = acc[c];
        }
    }

    // Vertical pass, straight alpha out, mirrored as asked.
    for (int y = 0; y < height; ++y) {
        // Flipping moves only the place written to, so the taps are the same for mirrored and
        // plain output.
        const int outY = flipY ? height - 1 - y : y;
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : rows[static_cast<std::size_t>(y)]) {
                const float* s = &across[(static_cast<std::size_t>(t.index) * width + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += s[c] * t.weight;
            }
            const float a = std::clamp(acc[3], 0.0f, 255.0f);
            std::uint32_t pixel = 0;
            // Fully transparent results stay 0, which also avoids dividing by a zero alpha.
            if (a > 0.0f) {
                const float k = 255.0f / a;
                auto channel = [&](float v) {
                    return static_cast<std::uint32_t>(std::clamp(std::lround(v * k), 0L, 255L));
                };
                pixel = (static_cast<std::uint32_t>(std::lround(a)) << 24) | (channel(acc[0]) << 16) |
                        (channel(acc[1]) << 8) | channel(acc[2]);
            }
            const int outX = flipX ? width - 1 - x : x;
            out.pixels[static_cast<std::size_t>(outY) * width + outX] = pixel;
        }
    }
    return out;
}

}  // namespace engine
