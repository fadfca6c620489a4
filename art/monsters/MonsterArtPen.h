#pragma once
// The drawing kit of the monster pictures: a pen that draws on a 64 x 64 design grid
// (ground at y = 62, the creature facing right) and maps it onto the real picture through
// the pose's squash, bob and lean, plus the shared parts (eyes, mouths, shading) every
// shape uses. Poses are data, so all shapes breathe, walk and flinch the same way.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/assets/Paint.h"

namespace art {

/// How one frame of a monster differs from its rest pose (design pixels).
struct MonsterPose {
    float bob = 0;      ///< whole body moved down
    float squashX = 1;  ///< width factor about the centre line
    float squashY = 1;  ///< height factor about the ground
    float lean = 0;     ///< top moved forward (right) by this much, ground fixed
    float step = 0;     ///< -1..1: which legs are forward (walk cycle)
    bool hurt = false;  ///< eyes shut, white flash rim
    int attack = 0;     ///< 0 none, 1 wind-up, 2 strike
    int move = 0;       ///< boss move 1 or 2 while attacking
};

/// The pose of a named frame ("idle_0", "walk_1", "damage_0", "attack1_0", ...); the rest
/// pose for an unknown name.
MonsterPose MonsterPoseNamed(const std::string& pose, int frame);

/// The colours a shape paints with, derived from the kind's look.
struct MonsterPalette {
    engine::Color body, light, dark, accent, accentLight, accentDark, eye, ink;
    static MonsterPalette From(engine::Color body, engine::Color accent, engine::Color eye);
};

/// Where a shape's head is (design pixels, before the pose), so bosses can crown it.
struct MonsterHead {
    float x = 32, y = 20;  ///< centre of the head's top
    float width = 20;      ///< how wide a crown may be
};

/// Draws on the 64-unit design grid through a pose. Responsible for the mapping only: every
/// call is one Paint call with transformed coordinates.
class MonsterArtPen {
public:
    /// `paint` is the picture; `designWidth` the grid's width (64, wider for long shapes);
    /// `scale` picture pixels per design pixel and `origin` the picture position of the
    /// design origin (bosses leave room for crowns and auras).
    MonsterArtPen(engine::Paint& paint, float designWidth, const MonsterPose& pose, float scale, engine::Vec2 origin);

    engine::Paint& paint() { return paint_; }
    const MonsterPose& pose() const { return pose_; }
    float designWidth() const { return designWidth_; }
    /// Picture pixels per design pixel.
    float scale() const { return k_; }

    /// A design point mapped onto the picture.
    engine::Vec2 Map(float x, float y) const;

    MonsterArtPen& Circle(float cx, float cy, float r, const engine::Brush& brush);
    MonsterArtPen& Ellipse(float cx, float cy, float rx, float ry, const engine::Brush& brush);
    MonsterArtPen& Line(float x0, float y0, float x1, float y1, float thickness, const engine::Brush& brush);
    MonsterArtPen& Poly(std::initializer_list<engine::Vec2> points, const engine::Brush& brush);
    MonsterArtPen& Poly(const std::vector<engine::Vec2>& points, const engine::Brush& brush);
    MonsterArtPen& RRect(float x, float y, float w, float h, float r, const engine::Brush& brush);
    MonsterArtPen& Rect(float x, float y, float w, float h, const engine::Brush& brush) {
        return RRect(x, y, w, h, 0, brush);
    }
    MonsterArtPen& EllipseRing(float cx, float cy, float rx, float ry, float thickness, const engine::Brush& brush);
    /// A gradient brush from y0 to y1 in design pixels (mapped through the pose).
    engine::Brush Vertical(engine::Color top, engine::Color bottom, float y0, float y1) const;

    // --- shared parts ------------------------------------------------------------------

    /// An eye of radius `r`: white, pupil looking ahead (right), a glint; a shut "^" line
    /// when the pose is hurt. `angry` slants a brow over it.
    void Eye(float x, float y, float r, const MonsterPalette& c, bool angry = false);
    /// A glowing eye without white (ghosts, golems): a coloured dot with a halo.
    void GlowEye(float x, float y, float r, engine::Color color);
    /// A small smile, or an open mouth while attacking or hurt.
    void Mouth(float x, float y, float w, const MonsterPalette& c);
    /// A soft highlight (light from the upper left).
    void Shine(float x, float y, float rx, float ry, float alpha = 0.55f);
    /// Two legs from the hips, swinging with the walk cycle; `phase` offsets the pair.
    void Legs(float hipX, float hipY, float spacing, float length, float thickness, engine::Color color,
              engine::Color foot, float phase = 0);

private:
    engine::Paint& paint_;
    float designWidth_;
    MonsterPose pose_;
    float k_;
    engine::Vec2 origin_{0, 0};
};

/// Finishes a monster picture: the dark outline around the silhouette, and for a hurt pose
/// a white flash rim outside it.
void FinishMonster(engine::Paint& p, const MonsterPalette& c, bool hurt, float scale);

}  // namespace art
