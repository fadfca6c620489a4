/*
 * Works out what a character of a given level wears, what stats follow and how a fight with a
 * monster kind goes. Character() gets its gear from GearAt(), which finds pieces through Row(),
 * and Fight() takes the finished character. HuntedAt() picks the opponent from a level-sorted
 * index built once in the constructor. Nothing is changed after construction and no roll is
 * random, so the same input gives the same table.
 */
#include "BalanceModel.h"

#include <algorithm>

#include "player/LevelTable.h"
#include "player/PlayerStats.h"
#include "world/MonsterFormulas.h"

namespace balance {

namespace {

/// First level at which each slot (weapon .. boots) may take a tier's piece.
int SlotStart(int slot, int tier, int equipLv) {
    // A tier with required level 40 reaches the weapon at 40, the shield (slot 1) at 43 and the
    // boots (slot 5) at 55.
    if (tier == 0) return slot == 0 ? 1 : 12 + 3 * slot;
    return equipLv + 3 * slot;
}

}  // namespace

std::int32_t GearAssumption::Total() const {
    std::int32_t t = 0;
    for (std::int32_t s : stat) t += s;
    return t;
}

// CeilDiv(10, 4) is 13 / 4 = 3. A zero divisor, such as the damage of a blocked hit, gives 0
// instead of a division by zero.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return b <= 0 ? 0 : (a + b - 1) / b; }

BalanceModel::BalanceModel(std::vector<items::ItemCatalogue::Row> catalogue, world::MonsterKinds kinds)
    : catalogue_(std::move(catalogue)), kinds_(std::move(kinds)) {
    // The pointers must come from the member, since the parameter has been moved from, and they
    // hold only while kinds_ stays unchanged.
    for (const world::MonsterKind& k : kinds_.kinds()) byLevel_.push_back(&k);
    std::stable_sort(byLevel_.begin(), byLevel_.end(),
                     [](const world::MonsterKind* a, const world::MonsterKind* b) { return a->lv < b->lv; });
}

const items::ItemCatalogue::Row* BalanceModel::Row(std::int32_t id) const {
    for (const auto& r : catalogue_)
        if (r.id == id) return &r;
    return nullptr;
}

GearAssumption BalanceModel::GearAt(int lv) const {
    GearAssumption g;
    for (int slot = 0; slot < 6; ++slot) {
        const std::int32_t type = 3 + slot;
        // Tiers run upwards, so the last wearable piece overwrites the earlier ones. Numbers go
        // from 300 to 306 for the weapon and from 800 to 806 for the boots; a slot with no
        // wearable piece stays 0.
        for (int tier = 0; tier <= 6; ++tier) {
            const items::ItemCatalogue::Row* row = Row(type * 100 + tier);
            // The separate equipLv test matters for tier 0, whose start level ignores the
            // catalogue's requirement.
            if (!row || lv < row->equipLv || lv < SlotStart(slot, tier, row->equipLv)) continue;
            g.itemNum[static_cast<std::size_t>(slot)] = row->id;
            g.stat[static_cast<std::size_t>(slot)] = row->stat;
        }
    }
    return g;
}

CharacterAt BalanceModel::Character(int lv) const {
    CharacterAt c;
    c.lv = lv;
    c.gear = GearAt(lv);
    player::StatInputs in;
    in.lv = lv;
    in.lvBalance = player::LevelTable::LvBalance(lv).value_or(0.1f);
    for (int slot = 0; slot < 6; ++slot)
        in.total[static_cast<std::size_t>(slot)] = c.gear.stat[static_cast<std::size_t>(slot)];
    const player::PlayerStats s = player::PlayerStats::Compute(in, player::StatCaps{});
    c.attack = s.attack;
    c.defense = s.defense;
    c.hp_Max = s.hp_Max;
    // A level without a requirement gets 0, which Fight() turns into 0 kills per level.
    c.exp_Max = player::LevelTable::ExpMax(lv).value_or(0);
    return c;
}

Matchup BalanceModel::Fight(const CharacterAt& who, const world::MonsterKind& kind, bool attackObject) const {
    Matchup m;
    world::HitterStats hitter;
    hitter.attack = who.attack;
    hitter.lv = who.lv;
    // A plain hit: no spread, no gap block, no deadly or critical roll.
    world::MonsterHitDraws draws;
    draws.spread = 0;
    draws.block = 10000;
    const world::MonsterHitResult hit = world::MonsterFormulas::MonsterHit(hitter, 100, kind.lv, draws);
    m.damagePerHit = hit.amount;
    m.hitsToKill = CeilDiv(kind.hp_Max, hit.amount);
    m.expPerKill = world::MonsterFormulas::KillExp(kind.dropExp, 0.0f, 0, kind.lv, who.lv);
    m.killsPerLevel = who.exp_Max > 0 ? CeilDiv(who.exp_Max, m.expPerKill) : 0;
    world::PlayerHitDraws taken;
    taken.spread = 0;
    const world::PlayerHitResult h =
        world::MonsterFormulas::PlayerHit(attackObject, kind.attack, who.defense, 0.0f, taken);
    m.damageTaken = h.damage;
    m.hitsSurvived = CeilDiv(who.hp_Max, h.damage);
    return m;
}

const world::MonsterKind& BalanceModel::HuntedAt(int lv) const {
    static const world::MonsterKind kNone;
    if (byLevel_.empty()) return kNone;
    const world::MonsterKind* best = byLevel_.front();
    // The list ascends, so the last match is the highest: with kinds at 5 and 9, level 8 hunts the
    // 9. Starting from the front gives a character below every kind the lowest one.
    for (const world::MonsterKind* k : byLevel_)
        if (k->lv <= lv + 1) best = k;
    return *best;
}

}  // namespace balance
