#include "controls/SkillManager.h"

#include "controls/Skill.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "player/Player.h"
#include "ui/Sfx.h"

namespace controls {

const std::array<SkillManager::Placement, SkillManager::kSkills>& SkillManager::Placements() {
    static const std::array<Placement, kSkills> table = {{
        {{0.0f, 0.0f}, -1.0f, 0.0f},    // 1: on the character, upside down
        {{0.0f, 2.65f}, 1.0f, 0.0f},    // 2: above it
        {{0.0f, 0.0f}, 1.0f, 0.0f},     // 3: on it
        {{1.0f, 0.8f}, 1.0f, 90.0f},    // 4: one unit ahead, turned a quarter
        {{2.31f, 0.2f}, 1.0f, 0.0f},    // 5: well ahead
        {{0.0f, -1.58f}, 1.0f, 0.0f},   // 6: below its feet
        {{1.7f, -0.585f}, 1.0f, 0.0f},  // 7: ahead, on the ground
        {{0.0f, 0.0f}, 1.0f, 0.0f},     // 8: on it (then it flies)
        {{0.0f, 4.8f}, 1.0f, 0.0f},     // 9: high above
        {{0.0f, 0.0f}, -1.0f, 0.0f},    // 10: on it, upside down
    }};
    return table;
}

bool SkillManager::Casting() {
    const SkillManager* manager = Instance();
    return manager && manager->skillAttack;
}

void SkillManager::Load(const engine::ContentReader& r) {
    r.GetLink("skillParent", skillParent);
    if (r.Has("skill") && r.GetLinks("skill", skill) != kSkills) r.Error("\"skill\" needs exactly ten templates");
}

Skill* SkillManager::Template(int num) const {
    if (num < 1 || num > kSkills) return nullptr;
    return skill[static_cast<std::size_t>(num - 1)].Get();
}

void SkillManager::Spawn(int num) {
    const Skill* original = Template(num);
    const player::Player* character = player::Player::Instance();
    if (!original || !character) return;
    if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlaySkill(num);
    const engine::Transform& who = character->gameObject().transform();
    const float sx = who.localScale().x;
    const engine::Vec2 p = who.position();
    const Placement& place = Placements()[static_cast<std::size_t>(num - 1)];
    const engine::Vec2 at{p.x + place.offset.x * sx, p.y + place.offset.y};
    engine::GameObject* copy =
        engine::GameObject::Instantiate(original->gameObject(), at, place.rotation * sx, skillParent.Get());
    if (copy) {
        // The pictures face left: turned by the character's own scale they face its way.
        copy->transform().SetLocalScale({-sx, place.yScale});
        copy->SetActive(true);
    }
    skillAttack = true;
}

}  // namespace controls
