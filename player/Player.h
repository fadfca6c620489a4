#pragma once
// The character's main component. The first Player made registers itself as the one
// instance and survives scene changes; a copy that a later scene brings hides and destroys
// itself at once. Every frame it recomputes the derived stats from the level, the worn items
// and the pets, raises the level when enough experience was gathered (one level per frame at
// most) and notices death; every 10 s it regenerates HP and MP. It also shows the boy or girl
// look and revives a dead character.
#include <array>
#include <cstdint>
#include <string>

#include "economy/ShopCustomer.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/content/Link.h"
#include "player/PlayerStats.h"
#include "world/MonsterFormulas.h"

namespace engine {
class GameObject;
}
namespace persistence {
class Database;
class MaxCount;
}  // namespace persistence

namespace player {

class Player : public engine::ComponentOf<Player>, public economy::ShopCustomer {
public:
    /// Picture of the boy and of the girl.
    static constexpr const char* kBoySprite = "Player/Player_B";
    static constexpr const char* kGirlSprite = "Player/Player_G";
    /// Animation sets of the boy and of the girl (content/animations/Controller/).
    static constexpr const char* kBoyController = "Controller/Player_B";
    static constexpr const char* kGirlController = "Controller/Player_G";
    /// The dash trail's afterimage pictures, and the child that leaves the trail.
    static constexpr const char* kBoyDash = "Material/Dash_B";
    static constexpr const char* kGirlDash = "Material/Dash_G";
    /// HP a dead character comes back with.
    static constexpr int kRecoverHp = 50;
    /// Seconds between two regeneration ticks.
    static constexpr float kRegenSeconds = 10.0f;
    /// Seconds from death to the game-over panel.
    static constexpr float kGameOverDelay = 2.0f;
    /// Gems a death costs with the experience shield.
    static constexpr int kShieldCost = 30;

    /// The registered character, or null before one woke (or after it was destroyed).
    static Player* Instance();

    /// Number of pets.
    static constexpr int kPets = 3;

    /// JSON: "levelUp" (a link to the level-up effect template; the combat assets' by default),
    /// "pet" (three links to the pet templates, pet 1 first).
    void Load(const engine::ContentReader& reader) override;
    /// Registers the first instance and marks it to survive; removes later copies.
    void Awake() override;
    /// Revives the character if it starts dead.
    void Start() override;
    /// Stat, then the death check, regeneration and the pending game-over panel.
    void Update() override;

    /// Level table, at most one level-up, magic sums and derived stats, HP/MP clamp.
    void Stat();
    /// Sets `exp_Max` and `lvBalance` for the current level (levels 1 to 300 only).
    void ExpSetting();
    /// Adds `val` to the magic sum of kind `var` (1 to 12; other kinds are ignored).
    void MagicStat(std::int32_t var, std::int32_t val);
    /// If the character is dead (`life` false, or the record's HP 0 or less): HP 50, saved
    /// per slot as "Hp", committed, alive again.
    void Recover();
    /// Death penalty (unless in the boss raid or golden temple), then the game-over panel
    /// after 2 s.
    void Death();
    /// Shows the boy (playerImage 0) or the girl (any other value).
    void PlayerImage();
    /// One regeneration tick: Lv added to HP and MP (saved), if alive and not busy.
    void Regenerate();
    /// What the character brings to a hit on a monster: its derived values, the record's
    /// level (1 without a record) and its reward bonuses.
    world::HitterStats Hitter() const;
    /// Makes every owned pet (`pet` of the record) appear beside the character.
    void Pet();
    /// Makes pet `index` (0 to 2) appear at `at`, under the game manager's object, as
    /// buying it does. Returns the new pet, or null without its template.
    engine::GameObject* PetSpawn(int index, engine::Vec2 at);
    /// The live pet of `index` (0 to 2), or null.
    static engine::GameObject* LivePet(int index);

    // ---- what the shop asks of the character ----
    /// PlayerImage, after the body change.
    void LookChanged() override { PlayerImage(); }
    /// Makes the pet bought appear at `at` as the owned pets do at start (PetSpawn), unless
    /// it is already out.
    void PetBought(int index, engine::Vec2 at) override;
    /// The character's position.
    engine::Vec2 CustomerPosition() const override;

    std::int64_t exp_Max = 0;  ///< experience needed for the next level
    std::int32_t attack = 0;
    std::int32_t defense = 0;
    std::int32_t hp_Max = 0;
    std::int32_t mp_Max = 0;
    std::int32_t speed = 0;   ///< speed bonus, percent
    float avoid = 0;          ///< percent
    float crit = 0;           ///< percent
    float critDamage = 0;     ///< percent
    std::int32_t deadly = 0;  ///< percent
    float skillDamage = 0;    ///< percent
    float exp = 0;            ///< bonus experience, percent
    std::int32_t coin = 0;    ///< bonus coins per coin drop
    std::int32_t drop = 0;    ///< bonus drop chance, percent
    /// False while the character is dead.
    bool life = true;
    /// The last death's penalty was paid by the experience shield (its gems taken) rather
    /// than in experience; the game-over panel says which.
    bool expShieldPaid = false;
    /// Deaths since the game started (not saved; the state dump reports it).
    std::int32_t deaths = 0;
    /// Set at every level-up; the skill window shows its hint and clears it.
    bool levelupSkill = false;
    std::int32_t magicAttack = 0, magicDefense = 0, magicHp = 0, magicMp = 0, magicSpeed = 0, magicAvoid = 0,
                 magicCrit = 0, magicCritDamage = 0, magicSkillDamage = 0, magicExp = 0, magicCoin = 0, magicDrop = 0;
    float lvBalance = 0.1f;
    /// Template of the level-up effect and the last copy made of it.
    engine::Link<> levelUp;
    engine::Ref<engine::GameObject> levelUpTemp;
    /// The pet templates, pet 1 at index 0.
    std::array<engine::Link<>, kPets> pet{};

private:
    struct Shared;
    void LevelUp();
    void ApplyStats(const PlayerStats& s);
    void Derive(const persistence::Database& db, const persistence::MaxCount* limits);
    std::array<std::int32_t, items::ItemType::kEquipmentSlots> WornTotals();

    float regenTimer_ = 0.0f;
    float gameOverTimer_ = -1.0f;  ///< seconds until the game-over panel; negative = none
};

}  // namespace player
