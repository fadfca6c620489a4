#pragma once
// The numbers of the balance table: a character of a given level with an assumed set of
// gear against the monster kinds, computed with the game's own level table, stat formulas
// and combat rules (player::LevelTable, player::PlayerStats, world::MonsterFormulas).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "items/ItemCatalogue.h"
#include "world/MonsterKinds.h"

namespace balance {

/// What the character is assumed to wear at each level: per combat slot (weapon, shield,
/// armour, helmet, gloves, boots) the catalogue number worn, Normal grade, +0.
struct GearAssumption {
    std::array<std::int32_t, 6> itemNum{};
    std::array<std::int32_t, 6> stat{};
    /// Sum of the six pieces' stats (what attack multiplies).
    std::int32_t Total() const;
};

/// The character at one level.
struct CharacterAt {
    int lv = 1;
    std::int32_t attack = 0, defense = 0, hp_Max = 0;
    std::int64_t exp_Max = 0;
    GearAssumption gear;
};

/// One fight: a character of some level against one kind.
struct Matchup {
    std::int64_t damagePerHit = 0;  ///< a plain sword hit: no spread, no critical
    std::int64_t hitsToKill = 0;    ///< 0 when every hit is blocked
    std::int64_t expPerKill = 0;
    std::int64_t killsPerLevel = 0;  ///< 0 at level 300 (nothing more to gain)
    std::int32_t damageTaken = 0;    ///< one contact hit (or a boss attack object, ×1.5)
    std::int64_t hitsSurvived = 0;   ///< from full HP
};

/// Computes characters and matchups from the catalogue and the kinds table.
class BalanceModel {
public:
    BalanceModel(std::vector<items::ItemCatalogue::Row> catalogue, world::MonsterKinds kinds);

    /// The gear worn at `lv`: the starting Wooden Sword; the other tier-1 pieces one every
    /// three levels from level 15 (shield 15, armour 18, helmet 21, gloves 24, boots 27);
    /// each later tier swapped in one piece every three levels from its required level,
    /// weapon first. The tier line of each slot is its catalogue indexes 0 to 6.
    GearAssumption GearAt(int lv) const;
    CharacterAt Character(int lv) const;
    /// `boss` attack objects hit for 1.5 × attack; their survived hits use that.
    Matchup Fight(const CharacterAt& who, const world::MonsterKind& kind, bool attackObject = false) const;
    /// The ordinary kind a character of `lv` hunts: the highest-level kind at most one level
    /// above it (players move on to the next field once they are within a level of it).
    const world::MonsterKind& HuntedAt(int lv) const;

    const world::MonsterKinds& kinds() const { return kinds_; }
    /// Catalogue row of a number, or null.
    const items::ItemCatalogue::Row* Row(std::int32_t id) const;

private:
    std::vector<items::ItemCatalogue::Row> catalogue_;
    world::MonsterKinds kinds_;
    std::vector<const world::MonsterKind*> byLevel_;
};

/// Rounds a positive quotient up (kills, hits).
std::int64_t CeilDiv(std::int64_t a, std::int64_t b);

}  // namespace balance
