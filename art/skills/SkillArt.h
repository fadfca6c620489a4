#pragma once
// The names of the skills' pictures and their registration: animation frames
// "Skill/Skill_<n>_<kk>", hit effect frames "Skill/Effect_<n>_<kk>" (kk from 00) and icons
// "Skill/Icon_<n>". Each is painted the first time it is drawn (SkillLooks).
#include <string>

namespace engine {
class AssetRegistry;
}

namespace art {

class SkillArt {
public:
    static std::string FrameName(int skill, int frame);
    static std::string EffectName(int skill, int frame);
    static std::string IconName(int skill);
    static void Register(engine::AssetRegistry& assets);
};

}  // namespace art
