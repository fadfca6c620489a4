#pragma once
// One monster's values and life: its level, attack and rewards, the death check once per
// frame (sound, drop table, coin roll, experience, kill quests, commit), the fades in and
// out, the hand-back to its spawner or the boss-raid settlement, and the respawn.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/content/Link.h"
#include "world/MonsterFormulas.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace world {

class Monster : public engine::ComponentOf<Monster> {
public:
    /// Scale every monster gets when it is created.
    static constexpr float kCreatedScale = 1.5f;
    /// Base chance of the coin drop, chance points (50 %).
    static constexpr float kCoinRate = 5'000'000.0f;
    /// Seconds of the fade in and of the fade out.
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kFadeOutSeconds = 1.5f;

    /// JSON: "lv", "attack", "hp_Max", "dropExp", "dropCoin", "dropItemNum", "dieSound",
    /// "coin" and "itemParent" (links).
    void Load(const engine::ContentReader& reader) override;
    /// Scale 1.5, takes the sprite renderer, full HP, fades in.
    void Awake() override;
    /// The death check.
    void Update() override;

    /// Handles the death once, on the first frame with `hp` at or below 0.
    void Die();
    /// Starts the fade in (0.5 s) / the fade out that ends the monster's life (1.5 s).
    void FadeIn();
    void FadeOut();
    /// Brings the monster back after its spawner re-activated and placed it.
    void Reborn();
    /// One drop roll: `itemNum` 0 for coins, `rate` the base chance in chance points.
    void DropItem(std::int32_t itemNum, float rate);
    /// True when the monster's object carries Monster_Boss.
    bool IsBoss() const;

    engine::Link<> itemParent;                  ///< container of this monster's field drops
    engine::Ref<engine::SpriteRenderer> color;  ///< the monster's sprite, faded
    engine::Link<> coin;                        ///< the field-drop template
    std::int32_t lv = 1;
    std::int32_t attack = 0;
    std::int64_t hp_Max = 1;
    std::int32_t dropExp = 0;
    std::int32_t dropCoin = 0;  ///< raised by the coin bonus at every coin drop
    std::int32_t dropItemNum = 0;
    std::int32_t dieSound = 1;
    std::int64_t hp = 0;
    bool die = false;
    bool sw = true;  ///< alive and its death not handled yet
    /// Who hit last; the kill pays out with its bonuses (none before the first hit of a life).
    HitterStats lastHitter;

private:
    engine::Task FadeInRun();
    engine::Task FadeOutRun();
    void EndOfFade();
    void AwardExp();
    void SetAlpha(float alpha);

    engine::CoroutineHandle fade_;
};

}  // namespace world
