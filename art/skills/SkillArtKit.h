#pragma once
// The brushes the skills' pictures are painted with: soft glows, tapered crescents, jagged
// bolts, flames, shards and rock spikes, on top of engine::Paint. Coordinates are picture
// pixels (y down); angles are degrees, 0 to the right, growing clockwise on the picture
// (downward), as y grows downward.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/RandomGenerator.h"
#include "engine/assets/Image.h"
#include "engine/assets/Paint.h"

namespace art::skills {

using engine::Color;
using engine::Paint;
using engine::Vec2;

/// Colour from 0xRRGGBB with `alpha` clamped to [0, 1] (frames fade by passing it).
Color C(std::uint32_t rgb, float alpha = 1.0f);
/// Point at `radius` from (cx, cy) along `degrees`.
Vec2 Polar(float cx, float cy, float radius, float degrees);
/// Linear step from a to b.
float Mix(float a, float b, float t);
/// 0 outside [from, to], rising to 1 across it (smooth).
float Ramp(float t, float from, float to);
/// 1 inside [in, out], fading in before and out after over `edge`.
float Window(float t, float in, float out, float edge);

/// A soft round glow: rings from `radius` inward, each a little more opaque.
void Glow(Paint& p, float cx, float cy, float radius, Color color, int rings = 7);
/// A soft elliptical glow.
void GlowEllipse(Paint& p, float cx, float cy, float rx, float ry, Color color, int rings = 7);
/// A crescent along a circle of `radius` around (cx, cy) from angle a0 to a1, `thickness`
/// pixels at its middle and pointed at both ends.
void Crescent(Paint& p, float cx, float cy, float radius, float thickness, float a0, float a1, Color color);
/// A band of a ring between radii r0 and r1 from angle a0 to a1.
void ArcBand(Paint& p, float cx, float cy, float r0, float r1, float a0, float a1, Color color);
/// A jagged bolt from `from` to `to`, its kinks up to `jag` pixels off the line.
std::vector<Vec2> BoltPath(engine::RandomGenerator& rng, Vec2 from, Vec2 to, int kinks, float jag);
void Polyline(Paint& p, const std::vector<Vec2>& path, float thickness, Color color);
/// A flame tongue standing on (x, base): `w` wide, `h` tall, its tip bent by `lean` pixels.
void Flame(Paint& p, float x, float base, float w, float h, float lean, Color color);
/// A thin diamond (ice shard, crystal) centred at (x, y), `length` long along `degrees`.
void Shard(Paint& p, float x, float y, float length, float width, float degrees, Color color);
/// A rock spike standing on (x, ground), leaning by `lean` pixels at its tip.
void Spike(Paint& p, float x, float ground, float w, float h, float lean, Color light, Color dark);
/// Four-pointed twinkle at (x, y).
void Twinkle(Paint& p, float x, float y, float size, Color color);

/// The picture facing right as painted, turned into what a skill copy needs: copies are
/// mirrored (their x scale is minus the character's) and skills 1 and 10 also stand upside
/// down, so the stored picture is flipped back the same way, pivot included.
engine::Image Stored(Paint&& p, float pixelsPerUnit, Vec2 pivot, bool flipX, bool flipY);

}  // namespace art::skills
