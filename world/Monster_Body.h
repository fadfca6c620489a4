#pragma once
// A monster's body, the first child of every monster: what the sword and the skills hit.
// It resolves a hit (spread, level difference and gap block, deadly and critical rolls,
// the special targets), shows the number, lowers the monster's HP, staggers it and closes
// its own hit box for a moment. The struck monster flashes white, and a critical or deadly
// blow shakes the view.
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
    /// Seconds the white flash of a hit takes to fade (game time: it holds through the
    /// pause of a sword blow).
    static constexpr float kFlashSeconds = 0.14f;
    /// The view's shake on a critical and on a deadly hit: world units, real seconds.
    static constexpr float kCritShake = 0.05f, kCritShakeSeconds = 0.16f;
    static constexpr float kDeadlyShake = 0.11f, kDeadlyShakeSeconds = 0.26f;

    /// One hit by `hitter` with `skillDamage` percent of its attack. The monster keeps the
    /// hitter's bonuses for the rewards of its death.
    void Damage(const HitterStats& hitter);

    /// The Monster on the parent object, or null.
    Monster* monster() const;

    engine::CoroutineHandle bodys;         ///< the running hit-box pause
    engine::CoroutineHandle stop;          ///< the running stagger
    bool damaging = false;                 ///< staggered: does not hurt the character by contact
    bool hpVisible = false;                ///< an ordinary monster survived a hit: its HP bar shows
    std::int32_t damageHeight = 0;         ///< steps higher the next number is drawn
    std::array<std::int32_t, 99> count{};  ///< per-skill hit counters, by skill number
    std::int32_t skillDamage = 100;        ///< percent of the hitter's attack of this hit
    /// What the last hit was: normal, critical or deadly (the sword's pause follows it).
    PopupKind lastHit = PopupKind::Normal;

private:
    engine::Task Stagger();
    engine::Task Pause();
    engine::Task Flash();
    engine::CoroutineHandle flash_;  ///< the running flash
};

}  // namespace world
