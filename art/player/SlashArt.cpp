#include "art/player/SlashArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"

namespace art {
namespace {

using engine::Color;
using engine::Paint;

constexpr float kPixelsPerUnit = 200.0f;
constexpr int kW = static_cast<int>(SlashArt::kWidth * kPixelsPerUnit);
constexpr int kH = static_cast<int>(SlashArt::kHeight * kPixelsPerUnit);
// The sweep turns about the sword shoulder, near the picture's left edge, on an ellipse
// flattened to the hit box's height, from above the head to below the belt.
constexpr float kCx = 26.0f, kCy = kH * 0.5f;
constexpr float kRx = kW - kCx - 4.0f, kRy = kH * 0.5f - 8.0f;
constexpr float kFrom = -58.0f, kTo = 80.0f;  // degrees, y down
constexpr float kPi = 3.14159265f;

/// How far along the arc each frame's tail and head lie (0 the top, 1 the bottom), and its
/// brightness.
struct Sweep {
    float tail, head, alpha;
};
constexpr Sweep kSweeps[SlashArt::kFrames] = {
    {0.0f, 0.45f, 0.55f}, {0.0f, 0.9f, 1.0f}, {0.3f, 1.0f, 0.7f}, {0.65f, 1.0f, 0.32f}};

/// The crescent's inner edge lies this far in (a share of the radius) at `u`: thin at the
/// ends, widest in the middle.
float Depth(float u) { return 0.42f * std::sin(kPi * std::clamp(u, 0.0f, 1.0f)); }

/// 0 below `a`, 1 above `b`, smooth between.
float Smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

engine::Image SlashArt::Frame(int frame) {
    const Sweep s = kSweeps[std::clamp(frame, 0, kFrames - 1)];
    Paint p(kW, kH);
    // Shaded pixel by pixel in the sweep's own coordinates: u along the arc (0 the top, 1
    // the bottom) and r out from the shoulder (1 on the blade's edge). Brightest at the
    // leading edge and at the rim, fading toward the tail and inward, with soft borders.
    constexpr float kSoft = 0.03f;
    const Color glow = Paint::Rgb(0xffb347);
    const Color rim = Paint::Rgb(0xff8a2a);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const float dx = (x + 0.5f - kCx) / kRx, dy = (y + 0.5f - kCy) / kRy;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float u = (std::atan2(dy, dx) * 180.0f / kPi - kFrom) / (kTo - kFrom);
            if (u < s.tail - kSoft || u > s.head + kSoft || r > 1.0f + kSoft) continue;
            const float inner = 1.0f - Depth(u);
            const float across = Smooth(inner - kSoft, inner + 0.08f, r) * (1.0f - Smooth(1.0f - kSoft, 1.0f + kSoft, r));
            const float lead = std::clamp((u - s.tail) / std::max(0.01f, s.head - s.tail), 0.0f, 1.0f);
            const float along =
                Smooth(s.tail - kSoft, s.tail + kSoft, u) * (1.0f - Smooth(s.head - kSoft, s.head + kSoft, u));
            const float a = s.alpha * across * along * (0.45f + 0.55f * lead);
            if (a <= 0.004f) continue;
            // White along the blade's path, warm gold inward, a thin orange rim outside it
            // so that the light stands out against a bright sky too.
            const float core = Smooth(inner + 0.05f, 0.93f, r);
            const float edge = Smooth(0.95f, 1.0f, r);
            Color c{glow.r + (1.0f - glow.r) * core, glow.g + (1.0f - glow.g) * core, glow.b + (1.0f - glow.b) * core,
                    1.0f};
            c = {c.r + (rim.r - c.r) * edge, c.g + (rim.g - c.g) * edge, c.b + (rim.b - c.b) * edge,
                 std::min(1.0f, a * (0.7f + 0.3f * core))};
            p.Blend(x, y, c);
        }
    }
    engine::Image image = p.Take();
    image.pixelsPerUnit = kPixelsPerUnit;
    return image;
}

void SlashArt::Register(engine::AssetRegistry& assets) {
    for (int i = 0; i < kFrames; ++i)
        assets.RegisterImage("Player/Slash_" + std::to_string(i), [i](const std::string&) { return Frame(i); });
}

}  // namespace art
