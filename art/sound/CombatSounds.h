#pragma once
// The ten skill-hit sounds and the ten monster-death sounds:
//
//   skill hits     1 slash, 2 fire, 3 ice, 4 thunder, 5 wind, 6 earth, 7 holy light,
//                  8 darkness, 9 water, 10 explosion
//   monster deaths 1 slime pop, 2 critter squeak, 3 goblin groan, 4 beast growl, 5 bird cry,
//                  6 skeleton rattle, 7 ghost wail, 8 golem crumble, 9 dragon roar,
//                  10 boss collapse
#include "engine/assets/Image.h"

namespace art {

/// Renders the numbered combat sounds.
class CombatSounds {
public:
    static constexpr int kCount = 10;

    /// Hit sound of skill `number` (1 to 10); empty for any other number.
    static engine::Sound SkillDamage(int number);
    /// Death sound `number` (1 to 10); empty for any other number.
    static engine::Sound MonsterDie(int number);
};

}  // namespace art
