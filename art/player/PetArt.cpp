/*
 * Draws small pet pictures on a 56 x 48 canvas and hands them to the asset registry by name. A
 * requested name is parsed into a pet number, a motion and a frame; StepOf turns the last two into
 * a few offsets, and one drawing function per pet applies them to its parts. Parts are painted
 * from back to front, because later ones cover earlier ones, and the outline comes last so that it
 * runs around the whole pet. An empty image means there is no such pet and is replaced by the
 * placeholder.
 */
#include "art/player/PetArt.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using engine::Paint;

constexpr int kW = 56, kH = 48;
/// The feet stand on this row; the pet's pivot is the character's centre height above it.
constexpr float kGround = 46.0f;
const Color kInk = Paint::Rgb(0x1c1a26);

/// Where the legs and body are in one frame.
struct Step {
    float bob = 0;    ///< body lowered, pixels
    float front = 0;  ///< front feet forward
    float back = 0;   ///< back feet forward
    float swing = 0;  ///< tail or wings, -1 to 1
};

// Idling, the frame number itself is the bob, so frame 1 sits one pixel lower. Walking, the legs
// are spread in frames 0 and 2 and together in 1 and 3, where the body dips by a pixel. Frame 0
// has the front feet 3 pixels ahead and the back feet 3 behind, and frame 2 reverses that.
Step StepOf(bool walk, int k) {
    if (!walk) return {static_cast<float>(k), 0, 0, k == 0 ? -0.3f : 0.3f};
    static constexpr Step kWalk[4] = {{0, 3, -3, -1}, {1, 0, 0, 0}, {0, -3, 3, 1}, {1, 0, 0, 0}};
    return kWalk[k % 4];
}

void Eye(Paint& p, float x, float y) {
    p.Ellipse(x, y, 2.4f, 3.0f, kInk);
    p.Circle(x + 0.8f, y - 1.0f, 0.9f, Color::White());
}

// The bob is not applied here, so the feet stay on the ground row while the body sinks. Both legs
// of a pair shift together: x0 = 14 with back = -3 covers x 11 to 21.
void Legs(Paint& p, const Step& s, float x0, float x1, Color c) {
    for (float dx : {0.0f, 5.0f}) {
        p.RoundedRect(x0 + dx + s.back, kGround - 8, 5, 8, 2, c);
        p.RoundedRect(x1 + dx + s.front, kGround - 8, 5, 8, 2, c);
    }
}

engine::Image Puppy(const Step& s) {
    Paint p(kW, kH);
    const Color body = Paint::Rgb(0xfff4e0), shade = Paint::Rgb(0xe8d2b0), ear = Paint::Rgb(0xe0a640);
    const float b = s.bob;
    // Painted before the body, which hides the tail's root. With no bob the tip lies at y 26 for
    // swing -1 and at y 18 for swing 1.
    p.Line(12, 28 + b, 5, 22 + b - 4.0f * s.swing, 5.0f, shade);  // the tail wags
    Legs(p, s, 14, 30, shade);
    p.Ellipse(24, 30 + b, 14, 10, Brush::Vertical(body, shade));
    p.Circle(38, 21 + b, 11, Brush::Vertical(body, shade));
    p.Ellipse(30, 17 + b, 4, 8, ear);
    p.Ellipse(45, 16 + b, 4, 8, ear);
    p.Ellipse(44, 26 + b, 5, 3.5f, Paint::Rgb(0xfffaf0));
    p.Circle(48, 25 + b, 2, kInk);
    Eye(p, 40, 20 + b);
    p.Ellipse(38, 27 + b, 2.5f, 1.3f, Paint::Rgb(0xf4a0a0, 0.8f));
    p.Outline(kInk, 1.4f);
    return p.Take();
}

engine::Image Dragonling(const Step& s) {
    Paint p(kW, kH);
    const Color scale = Paint::Rgb(0x4f8fe8), dark = Paint::Rgb(0x2a5aa8), belly = Paint::Rgb(0xf4e6b0);
    const float b = s.bob;
    // The wing flaps with every step.
    const float lift = 6.0f * s.swing;
    // The first and last points carry no lift and act as the hinge at the body. The tip takes all
    // of it, rising from y 10 to y 4 at swing 1, and the two points between follow less.
    p.Polygon({{22, 22 + b}, {10, 10 + b - lift}, {14, 20 + b - lift * 0.5f}, {6, 22 + b - lift * 0.3f}, {20, 28 + b}},
              Paint::Rgb(0x8fc0ff));
    p.Polygon({{12, 32 + b}, {2, 28 + b + 2.0f * s.swing}, {6, 34 + b}}, dark);  // tail
    Legs(p, s, 15, 29, dark);
    p.Ellipse(25, 30 + b, 13, 10, Brush::Vertical(scale, dark));
    p.Ellipse(27, 33 + b, 8, 5, belly);
    p.Circle(38, 20 + b, 10, Brush::Vertical(scale, dark));
    p.Polygon({{33, 12 + b}, {31, 4 + b}, {37, 11 + b}}, belly);  // horns
    p.Polygon({{40, 11 + b}, {42, 3 + b}, {44, 12 + b}}, belly);
    p.Ellipse(45, 24 + b, 5, 4, scale);
    p.Circle(48, 23 + b, 1.2f, kInk);
    Eye(p, 40, 19 + b);
    p.Outline(kInk, 1.4f);
    return p.Take();
}

engine::Image Fox(const Step& s) {
    Paint p(kW, kH);
    const Color fur = Paint::Rgb(0xf08a3a), dark = Paint::Rgb(0xc0541c), white = Paint::Rgb(0xfff6ec);
    const float b = s.bob;
    // The big tail with its flame tip sways.
    const float sway = 3.0f * s.swing;
    // The three ellipses share one sway, so the flame stays on the tail's end.
    p.Ellipse(10, 22 + b + sway, 8, 12, Brush::Vertical(fur, dark));
    p.Ellipse(7, 13 + b + sway, 5, 6, Paint::Rgb(0xffd24a));
    p.Ellipse(7, 11 + b + sway, 2.5f, 3.5f, Paint::Rgb(0xfff6b0));
    Legs(p, s, 16, 30, Paint::Rgb(0x5a2a10));
    p.Ellipse(26, 30 + b, 13, 9, Brush::Vertical(fur, dark));
    p.Ellipse(30, 33 + b, 7, 5, white);
    p.Circle(39, 21 + b, 10, Brush::Vertical(fur, dark));
    p.Polygon({{32, 15 + b}, {33, 3 + b}, {39, 13 + b}}, fur);  // ears
    p.Polygon({{40, 13 + b}, {45, 3 + b}, {46, 16 + b}}, fur);
    p.Polygon({{41, 24 + b}, {52, 25 + b}, {42, 29 + b}}, white);  // muzzle
    p.Circle(51, 25 + b, 1.6f, kInk);
    Eye(p, 41, 20 + b);
    p.Outline(kInk, 1.4f);
    return p.Take();
}

}  // namespace

engine::Image PetArt::Draw(int n, bool walk, int k) {
    const Step s = StepOf(walk, k);
    engine::Image image;
    switch (n) {
        case 1: image = Puppy(s); break;
        case 2: image = Dragonling(s); break;
        case 3: image = Fox(s); break;
        default: return {};
    }
    // The pet stands where the character stands: its pivot is the character's centre.
    image.pivotY = (kH - kGround + 33.5f) / kH;
    return image;
}

void PetArt::Register(engine::AssetRegistry& assets) {
    assets.RegisterImage("Pet/*", [](const std::string& name) {
        int n = 0, k = 0;
        char kind[8] = {};
        char tail = 0;
        // Exactly three conversions are wanted: a fourth means that text follows the frame number.
        // "Pet/Pet_2_walk_3" passes, "Pet/Pet_2_walk_3x" does not.
        if (std::sscanf(name.c_str(), "Pet/Pet_%d_%4[a-z]_%d%c", &n, kind, &k, &tail) == 3) {
            const bool walk = std::string(kind) == "walk";
            const int frames = walk ? kWalkFrames : kIdleFrames;
            // Without the range check a walking frame 4 would repeat frame 0, and a large idle
            // number would push the body down by that many pixels.
            if ((walk || std::string(kind) == "idle") && k >= 0 && k < frames) {
                engine::Image image = Draw(n, walk, k);
                if (!image.empty()) return image;
            }
        }
        return engine::AssetRegistry::PlaceholderImage();
    });
}

}  // namespace art
