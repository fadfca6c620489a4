#pragma once
// Each skill's own cast sound, played as the skill leaves the character's hand; the hit
// sounds of the same skills are in CombatSounds, and each cast leads into its hit:
//
//   1 a blade drawn fast, 2 a flame roaring up, 3 frost crystallising, 4 a charge crackling,
//   5 a gust winding up, 6 the ground groaning, 7 a choir swelling, 8 a shadow hissing out,
//   9 water rushing down, 10 a long charge that ends in a crack
#include "engine/assets/Image.h"

namespace art {

class SkillCastSounds {
public:
    static constexpr int kCount = 10;

    /// Cast sound of skill `number` (1 to 10); empty for any other number.
    static engine::Sound Cast(int number);
};

}  // namespace art
