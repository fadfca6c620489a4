#pragma once
// A painter of wide landscape pictures (title and loading backgrounds, map backdrops):
// layered skies, glows, stars, clouds and ridge lines filled column by column with
// antialiased tops, so a full 1280 x 720 picture paints in a few milliseconds. Shapes come
// from a seeded value noise of its own, never from the game's random draws, so the same
// picture is painted on every run and painting never disturbs a replay.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

#include "engine/Math.h"
#include "engine/assets/Paint.h"

namespace art {

class Landscape {
public:
    /// Height of the skyline at picture column x (pixels from the top).
    using Profile = std::function<float(float x)>;

    Landscape(int width, int height, std::uint32_t seed);

    int width() const { return paint_.width(); }
    int height() const { return paint_.height(); }
    engine::Paint& paint() { return paint_; }
    /// Hands the picture over.
    engine::Image Take() { return paint_.Take(); }

    /// Smooth noise in [0, 1] along x (pixels), features about `period` pixels wide;
    /// `layer` picks an independent curve.
    float Noise(float x, float period, int layer = 0) const;
    /// Noise of several octaves in [0, 1] (rougher lines).
    float Fractal(float x, float period, int layer = 0, int octaves = 4) const;
    /// A seeded value in [0, 1) for index i (placing stars, trees, clouds).
    float Hash(int i, int layer = 0) const;

    /// The sky: a vertical gradient through `stops` (fraction of the height, colour).
    void Sky(std::initializer_list<std::pair<float, engine::Color>> stops);
    /// A soft round glow fading out to `radius` pixels (sun haloes, lava, magic light).
    void Glow(float cx, float cy, float radius, engine::Color color);
    /// `count` small stars above `maxY`, brightness varying.
    void Stars(int count, float maxY, engine::Color color);
    /// `count` soft clouds between `yMin` and `yMax`, about `size` pixels wide.
    void Clouds(int count, float yMin, float yMax, float size, engine::Color color, int layer = 0);
    /// Fills everything below the skyline `top` with a gradient from `upper` at `gradientTop`
    /// to `lower` at the bottom edge. Edges are antialiased with four samples per column.
    void Ridge(const Profile& top, engine::Color upper, engine::Color lower, float gradientTop);
    /// Fills everything above the line `bottom` (cave ceilings, hanging rock).
    void Ceiling(const Profile& bottom, engine::Color color);
    /// A band of colour fading in from `y0` to full at `y1` and out again by `y2` (mist).
    void Haze(float y0, float y1, float y2, engine::Color color);
    /// A pine tree standing at (x, groundY), `h` pixels tall.
    void Pine(float x, float groundY, float h, engine::Color color);
    /// A round-topped tree standing at (x, groundY), `h` pixels tall.
    void Broadleaf(float x, float groundY, float h, engine::Color crown, engine::Color trunk);
    /// A row of trees along the skyline `top` between x0 and x1, about `spacing` apart.
    void Forest(const Profile& top, float x0, float x1, float spacing, float h, engine::Color color, bool pines,
                int layer = 0);

private:
    engine::Paint paint_;
    std::uint32_t seed_;
};

}  // namespace art
