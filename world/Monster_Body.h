#pragma once
// A monster's body, the first child of every monster: what the sword and the skills hit.
// It resolves a hit (spread, level difference and gap block, deadly and critical rolls,
// the special targets), shows the number, lowers the monster's HP, staggers it and closes
// its own hit box for a moment.
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "world/MonsterFormulas.h"

namespace world {

class Monster;
class Monster_Move;

class Monster_Body : public engine::ComponentOf<Monster_Body> {
public:
    /// Seconds a hit staggers an ordinary monster.
    static constexpr float kStaggerSeconds = 0.5f;
    /// Seconds the hit box stays closed after a hit.
    static constexpr float kPauseSeconds = 0.1f;

    /// One hit by `hitter` with `skillDamage` percent of its attack. The monster keeps the
    /// hitter's bonuses for the rewards of its death.
    void Damage(const HitterStats& hitter);

    /// The Monster on the parent object, or null.
    Monster* monster() const;

    engine::CoroutineHandle bodys;  ///< the running hit-box pause
    engine::CoroutineHandle stop;   ///< the running stagger
    bool damaging = false;          ///< staggered: does not hurt the character by contact
    bool hpVisible = false;         ///< an ordinary monster survived a hit: its HP bar shows
    std::int32_t damageHeight = 0;  ///< steps higher the next number is drawn
    std::array<std::int32_t, 99> count{};  ///< per-skill hit counters, by skill number
    std::int32_t skillDamage = 100;        ///< percent of the hitter's attack of this hit

private:
    engine::Task Stagger();
    engine::Task Pause();
};

}  // namespace world
