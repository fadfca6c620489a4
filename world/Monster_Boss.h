#pragma once
// A boss: always chases, every 2 to 2.3 s picks one of two attack moves by the player's
// distance and height, and in the middle of the move's animation creates the attack object.
// Keeps the screen's boss HP bar up to date.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace world {

class Boss_HP;

class Monster_Boss : public engine::ComponentOf<Monster_Boss> {
public:
    /// JSON: "bossSize", "attackSkill" (object names or paths).
    void Load(const engine::ContentReader& reader) override;
    /// Sets up the fight and starts the attack sequence.
    void Start() override;
    /// Boss bar value and the attack-object timing.
    void Update() override;

    /// Makes a copy of `skill` ahead of the boss (`distanceX`) and above it (1 + `distanceY`).
    void AttackSkill(engine::GameObject* skill, float distanceX, float distanceY);

    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::Animator> anim;
    bool attack = false;
    std::vector<engine::Ref<engine::GameObject>> attackSkill;
    float bossSize = 2.2f;
    bool changeSw = true;

private:
    engine::Task Attacks();
    std::vector<engine::Link<>> attackSkillLinks_;
    engine::Ref<Boss_HP> bar_;  ///< the screen's boss bar, found once
};

}  // namespace world
