#pragma once
// The table of monster shapes: each shape is a function that paints one creature on the
// design grid of MonsterArtPen and says where its head is. Shapes live in family files
// (blobs, critters, beasts, folk); bosses add decorations on top of a base shape.
#include <string_view>
#include <vector>

#include "art/monsters/MonsterArtPen.h"

namespace art {

/// Paints one creature (facing right, standing on y = 62) and returns its head.
using MonsterShapeFn = MonsterHead (*)(MonsterArtPen& pen, const MonsterPalette& c);

/// One entry of the shape table.
struct MonsterShape {
    const char* name;
    MonsterShapeFn draw;
    /// Width of the design grid over its height (1 for most, wider for long bodies).
    float aspect = 1.0f;
};

/// Round and floating things: slime, sprout, mushroom, cactus, ghost, wraith, wisp,
/// sprite, eclipse and the rare treasure chest.
const std::vector<MonsterShape>& BlobShapes();
/// Small crawlers and fliers: snail, beetle, scorpion, spider, worm, snake, frog, bat, turtle.
const std::vector<MonsterShape>& CritterShapes();
/// Four-legged and winged beasts: boar, wolf, bunny, penguin, yeti, lizard, crocodile,
/// drake, dragon, bird, harpy, griffin, sphinx, basilisk.
const std::vector<MonsterShape>& BeastShapes();
/// Upright figures: mummy, golem, imp, troll, skeleton, knight, gargoyle, vampire,
/// jackal priest.
const std::vector<MonsterShape>& FolkShapes();

/// The shape of that name; the slime for an unknown name (still a creature with a face).
const MonsterShape& FindMonsterShape(std::string_view name);
/// True when the name is in one of the tables.
bool IsKnownMonsterShape(std::string_view name);

}  // namespace art

namespace art {

/// A boss shape: the base creature it is drawn from and how it is marked as a boss.
struct BossShape {
    const char* name;
    const char* base;  ///< shape of the creature underneath
    int crown = 1;     ///< 0 none, 1 gold crown, 2 spiked dark crown, 3 crystal crown
    int horns = 0;     ///< 0 none, 1 curved horns, 2 straight spikes
};

/// The boss shape of that name, or null for an ordinary shape.
const BossShape* FindBossShape(std::string_view name);
/// The aura behind a boss (drawn on its own layer, no outline).
void DrawBossAura(MonsterArtPen& pen, const MonsterPalette& c);
/// Crown and horns on the boss's head.
void DrawBossCrown(MonsterArtPen& pen, const MonsterPalette& c, const BossShape& boss, const MonsterHead& head);

}  // namespace art
