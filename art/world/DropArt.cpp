#include "art/world/DropArt.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"
#include "engine/content/ContentReader.h"
#include "engine/render/ImageScaler.h"

namespace art {

namespace {

using engine::Brush;
using engine::Color;
using engine::Paint;

const Color kGoldLight = Paint::Rgb(0xffe98a);
const Color kGold = Paint::Rgb(0xf4b92e);
const Color kGoldDeep = Paint::Rgb(0xc47f12);
const Color kEdge = Paint::Rgb(0x8a5208);
const Color kInk = Paint::Rgb(0x4a2a04);

constexpr std::string_view kIconPrefix = "Drop/Icon/";

// The pictures are laid out on a grid of 64 pixels per unit and painted at the screen's own
// density (kU pixels per grid step), so they blit unscaled and stay crisp.
constexpr float kU = DropArt::kPixelsPerUnit / 64.0f;

int Px(float grid) { return static_cast<int>(std::lround(grid * kU)); }

// One flat coin seen from slightly above, for the pile (grid units).
void LyingCoin(Paint& p, float cx, float cy) {
    cx *= kU;
    cy *= kU;
    const float rx = 7.0f * kU, ry = 3.6f * kU;
    p.Ellipse(cx, cy + 1.6f * kU, rx, ry, kEdge);
    p.Ellipse(cx, cy, rx, ry, Brush::Vertical(kGoldLight, kGoldDeep));
    p.EllipseOutline(cx, cy, rx, ry, 1.0f * kU, kInk);
    p.EllipseOutline(cx, cy, rx * 0.6f, ry * 0.6f, 0.8f * kU, Paint::WithAlpha(kGoldDeep, 0.8f));
    p.Ellipse(cx - rx * 0.35f, cy - ry * 0.35f, rx * 0.25f, ry * 0.22f, Paint::WithAlpha(Color::White(), 0.7f));
}

}  // namespace

std::string DropArt::CoinFrame(int n) { return "Drop/Coin_" + std::to_string(n); }

std::string DropArt::IconName(const std::string& icon) { return std::string(kIconPrefix) + icon; }

engine::Image DropArt::PaintCoin(int n) {
    const float size = static_cast<float>(kIconPixels);
    const float angle = std::numbers::pi_v<float> * static_cast<float>(n) / static_cast<float>(kCoinFrames);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float cx = size / 2.0f, cy = size / 2.0f;
    const float r = size / 2.0f - 3.0f * kU;
    // The face narrows as the coin turns; the rim shows on the side turned towards the eye.
    const float rx = std::max(std::fabs(c), 0.14f) * r;
    const float edge = 2.6f * kU * s * (c >= 0.0f ? 1.0f : -1.0f);
    Paint p(kIconPixels, kIconPixels);
    p.Ellipse(cx + edge, cy, rx, r, Brush::Vertical(kGoldDeep, kEdge));
    p.Rect(std::min(cx, cx + edge), cy - r, std::fabs(edge), 2.0f * r, Brush::Vertical(kGoldDeep, kEdge));
    p.Ellipse(cx, cy, rx, r, Brush::Vertical(kGoldLight, kGoldDeep));
    p.EllipseOutline(cx, cy, rx, r, 1.4f * kU, kEdge);
    if (rx > 3.0f * kU) {
        // Raised inner ring and a diamond mark, squeezed with the face.
        const float k = rx / r;
        p.EllipseOutline(cx, cy, rx * 0.68f, r * 0.68f, 1.0f * kU, Paint::WithAlpha(kGoldDeep, 0.9f));
        const float h = 5.5f * kU, w = 4.0f * kU * k;
        p.Polygon({{cx, cy - h}, {cx + w, cy}, {cx, cy + h}, {cx - w, cy}}, Brush::Vertical(Paint::Rgb(0xfff6c8), kGold));
        p.Ellipse(cx - rx * 0.42f, cy - r * 0.45f, std::max(kU, rx * 0.22f), r * 0.18f,
                  Paint::WithAlpha(Color::White(), 0.75f));
    }
    p.Outline(Paint::WithAlpha(kInk, 0.85f), kU);
    engine::Image image = p.Take();
    image.pixelsPerUnit = kPixelsPerUnit;
    return image;
}

engine::Image DropArt::PaintCoinPile() {
    Paint p(Px(44.0f), Px(34.0f));
    // Back to front, bottom row last so it overlaps the rows above.
    for (float x : {16.0f, 28.0f}) LyingCoin(p, x, 12.0f);
    for (float x : {10.0f, 22.0f, 34.0f}) LyingCoin(p, x, 18.0f);
    for (float x : {8.0f, 16.5f, 27.5f, 36.0f}) LyingCoin(p, x, 25.0f);
    // One coin standing on the top, for the silhouette.
    const float rx = 3.2f * kU, ry = 5.5f * kU;
    p.Ellipse(22.0f * kU, 7.0f * kU, rx, ry, kEdge);
    p.Ellipse(21.2f * kU, 7.0f * kU, rx, ry, Brush::Vertical(kGoldLight, kGoldDeep));
    p.EllipseOutline(21.2f * kU, 7.0f * kU, rx, ry, 0.9f * kU, kInk);
    p.Outline(Paint::WithAlpha(kInk, 0.85f), kU);
    engine::Image image = p.Take();
    image.pixelsPerUnit = kPixelsPerUnit;
    image.pivotY = 0.4f;
    return image;
}

engine::Image DropArt::PaintAura() {
    const int kSide = Px(56.0f);
    engine::Image image;
    image.width = image.height = kSide;
    image.pixels.assign(static_cast<std::size_t>(kSide) * kSide, 0u);
    const float centre = kSide / 2.0f;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = x + 0.5f - centre, dy = y + 0.5f - centre;
            const float d = std::sqrt(dx * dx + dy * dy) / centre;
            if (d >= 1.0f) continue;
            // Soft falloff towards the edge, white so the grade colour tints it.
            const float alpha = 0.9f * std::pow(1.0f - d, 1.6f);
            const auto a = static_cast<std::uint32_t>(std::lround(alpha * 255.0f));
            image.At(x, y) = (a << 24) | 0x00ffffffu;
        }
    }
    image.pixelsPerUnit = kPixelsPerUnit;
    return image;
}

void DropArt::Register(engine::AssetRegistry& assets) {
    for (int n = 0; n < kCoinFrames; ++n)
        assets.RegisterImage(CoinFrame(n), [n](const std::string&) { return PaintCoin(n); });
    assets.RegisterImage(kCoinPile, [](const std::string&) { return PaintCoinPile(); });
    assets.RegisterImage(kAura, [](const std::string&) { return PaintAura(); });
    // Shrunk once here, so the renderer blits drop icons unscaled every frame.
    assets.RegisterImage(std::string(kIconPrefix) + "*", [&assets](const std::string& name) {
        const std::string iconName = name.substr(kIconPrefix.size());
        // A drop icon of a drop icon would never end.
        if (iconName.starts_with(kIconPrefix)) return engine::AssetRegistry::PlaceholderImage();
        engine::Image source = assets.GetImage(iconName);
        engine::Image icon = engine::ImageScaler::Scale(source, kIconPixels, kIconPixels, false, false);
        icon.pixelsPerUnit = kPixelsPerUnit;
        icon.pivotX = icon.pivotY = 0.5f;
        return icon;
    });
}

void DropArt::AddCoinAnimation(engine::AnimationSystem& animation) {
    nlohmann::json frames = nlohmann::json::array();
    for (int n = 0; n < kCoinFrames; ++n) frames.push_back(CoinFrame(n));
    const nlohmann::json set = {
        {"name", kCoinController},
        {"states", {{{"name", "Spin"}, {"length", 0.8}, {"loop", true}, {"frames", frames}}}},
        {"default", "Spin"},
    };
    animation.Add(set, "world/DropArt.cpp");
}

}  // namespace art
