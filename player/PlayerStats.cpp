/*
 * Turns a snapshot of level, worn totals, magic sums and owned pets into the derived stats. From
 * copies the live limits into a plain StatCaps, and Compute then reads only its two arguments, so
 * equal inputs give equal results.
 */
#include "player/PlayerStats.h"

#include <algorithm>

#include "persistence/MaxCount.h"

namespace player {
namespace {

// Indices into StatInputs::magic, so the order must follow kinds 1 to 12: kAttack is 0 for kind 1,
// kDrop is 11 for kind 12.
enum Magic { kAttack, kDefense, kHp, kMp, kSpeed, kAvoid, kCrit, kCritDamage, kSkillDamage, kExp, kCoin, kDrop };

// Bounds from above only; a negative value passes unchanged.
std::int32_t Cap(std::int32_t v, std::int32_t cap) { return v > cap ? cap : v; }
float Cap(float v, std::int32_t cap) { return v > static_cast<float>(cap) ? static_cast<float>(cap) : v; }

}  // namespace

StatCaps StatCaps::From(const persistence::MaxCount& m) {
    // Filled by position, so this order must match the member order of StatCaps.
    return {m.attackMax,     m.defenseMax, m.hpMax,          m.mpMax, m.speedMax, m.avoidMax, m.critMax,
            m.critDamageMax, m.deadlyMax,  m.skillDamageMax, m.exp,   m.coinDrop, m.drop};
}

PlayerStats PlayerStats::Compute(const StatInputs& in, const StatCaps& caps) {
    using items::ItemType;
    const auto& mg = in.magic;
    // The worn total of a type; the half-percent types count half, in single precision.
    const auto t = [&in](int type) { return in.total[static_cast<std::size_t>(ItemType::EquipmentSlot(type))]; };
    const auto half = [&t](int type) { return static_cast<float>(t(type)) * ItemType::kHalfPercent; };
    PlayerStats s;
    const std::int32_t gearAttack = t(ItemType::Weapon) + t(ItemType::Shield) + t(ItemType::Armor) +
                                    t(ItemType::Helmet) + t(ItemType::Gloves) + t(ItemType::Shoes) + mg[kAttack];
    // Multiplied left to right in single precision, then truncated toward zero.
    const float attack = in.lvBalance * static_cast<float>(in.lv) * static_cast<float>(gearAttack);
    // The clamp comes before the cast because converting a float outside the int32 range is
    // undefined. Level 10, balance 0.1 and gear 250 give 250.
    s.attack = Cap(static_cast<std::int32_t>(std::clamp(attack, -2.0e9f, 2.0e9f)), caps.attack);
    s.defense = Cap(in.lv + 50 * mg[kDefense], caps.defense);
    // Level 1 without magic gives 1 * 50 + 150 = 200 HP and, below, 140 MP.
    s.hp_Max = Cap((in.lv + mg[kHp]) * 50 + 150, caps.hp);
    s.mp_Max = Cap((in.lv + mg[kMp]) * 40 + 100, caps.mp);
    s.speed = Cap(2 * mg[kSpeed], caps.speed);
    s.avoid = Cap(half(ItemType::Cloak) + static_cast<float>(mg[kAvoid]), caps.avoid);
    s.crit = Cap(half(ItemType::EarAcc) + static_cast<float>(mg[kCrit]), caps.crit);
    s.critDamage = Cap(half(ItemType::Pendant) + static_cast<float>(mg[kCritDamage]), caps.critDamage);
    // Three per owned pet, so all three give 9.
    s.deadly = Cap(3 * (in.pet[0] + in.pet[1] + in.pet[2]), caps.deadly);
    s.skillDamage = Cap(half(ItemType::Ring) + static_cast<float>(mg[kSkillDamage]), caps.skillDamage);
    s.exp = Cap(half(ItemType::Belt) + static_cast<float>(mg[kExp]), caps.exp);
    s.coin = Cap(mg[kCoin], caps.coin);
    s.drop = Cap(mg[kDrop], caps.drop);
    return s;
}

}  // namespace player
