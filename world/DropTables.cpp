/*
 * Builds the named drop tables once and offers them in two ways. Find returns a table's rolls for
 * reading, and Run carries them out on a monster through an operation table whose entries call
 * DropItem for one roll after another. Both rest on the same static map, so what Find shows is
 * what Run rolls. Small helpers append groups of rolls, and their order in the code is the order
 * of the rolls.
 */
#include "world/DropTables.h"

#include <map>
#include <string>

#include "core/OperationTable.h"
#include "engine/Engine.h"
#include "world/Monster.h"

namespace world {

namespace {

using Rolls = std::vector<DropRoll>;

/// `count` rolls of `rate` points each for the catalogue numbers `nums`.
void Each(Rolls& out, std::initializer_list<std::int32_t> nums, float rate) {
    // The rate goes to each number in full and is not shared out: three numbers at 100 give three
    // rolls of 100.
    for (std::int32_t n : nums) out.push_back({n, rate});
}

/// The eleven equipment kinds (weapon to belt) of tier `tier`.
void EquipTier(Rolls& out, std::int32_t tier, float rate) {
    // A catalogue number is kind * 100 + tier, so tier 0 adds 300, 400 and so on to 1300, and tier
    // 4 adds 304 to 1304.
    for (std::int32_t kind = 3; kind <= 13; ++kind) out.push_back({kind * 100 + tier, rate});
}

/// A pair of potions rolled five times in a row (a, b, a, b, ...).
void PairFive(Rolls& out, std::int32_t a, std::int32_t b, float rate) {
    for (int i = 0; i < 5; ++i) {
        out.push_back({a, rate});
        out.push_back({b, rate});
    }
}

void Scrolls(Rolls& out, float enchantRate, float darkRate) {
    Each(out, {110, 111, 112}, enchantRate);
    out.push_back({113, darkRate});
}

// The std::less<> comparison lets Find search with a string_view without first making a
// std::string.
std::map<std::string, Rolls, std::less<>> BuildTables() {
    std::map<std::string, Rolls, std::less<>> t;
    // An empty table is still a known name: Find returns an empty list instead of null, and Run
    // finds its entry but rolls nothing.
    t["DropEquip_0"] = {};
    const float potion[] = {500'000, 200'000, 150'000, 100'000, 70'000};
    const float equip[] = {50'000, 20'000, 3'000, 800, 100};
    for (int n = 1; n <= 5; ++n) {
        Rolls& r = t["DropEquip_" + std::to_string(n)];
        // Two potion numbers per table, moving up by two: n = 1 gives 200 and 201, n = 5 gives 208
        // and 209.
        Each(r, {198 + 2 * n, 199 + 2 * n}, potion[n - 1]);
        // Tables count from 1 but tiers and both rate arrays from 0, hence n - 1: table 5 rolls
        // tier 4 at a rate of 100.
        EquipTier(r, n - 1, equip[n - 1]);
    }
    for (auto [n, rate] : {std::pair{6, 40'000.0f}, std::pair{7, 12'000.0f}}) {
        Rolls& r = t["DropEquip_" + std::to_string(n)];
        Each(r, {210, 211}, rate);
        // The literal 3 is the rate, not a count: these five numbers are rolled once each at 3
        // points.
        Each(r, {100, 101, 102, 114, 115}, 3);
    }
    {
        Rolls& r = t["DropEquip_9998"];
        Scrolls(r, 100'000, 30'000);
        r.insert(r.end(), {{100, 5'000}, {101, 3'300}, {102, 3'000}, {114, 1'500}, {115, 10'000}});
    }
    {
        Rolls& r = t["DropEquip_9999"];
        Each(r, {210, 211}, 8'000'000);
        Scrolls(r, 3'000'000, 1'000'000);
        r.insert(r.end(), {{100, 50'000}, {101, 33'000}, {102, 30'000}, {114, 15'000}, {115, 100'000}});
    }
    // Bosses 0 to 6: potions, one equipment piece, scrolls.
    struct BossRow {
        std::int32_t potion;
        std::int32_t equip;
        float equipRate, enchantRate, darkRate;
    };
    const BossRow rows[] = {{202, 310, 3'000'000, 300'000, 100'000}, {202, 307, 2'500'000, 300'000, 100'000},
                            {204, 311, 2'000'000, 300'000, 100'000}, {204, 308, 1'500'000, 300'000, 100'000},
                            {206, 312, 1'000'000, 300'000, 100'000}, {206, 309, 500'000, 300'000, 100'000},
                            {208, 313, 300'000, 500'000, 160'000}};
    for (int n = 0; n < 7; ++n) {
        Rolls& r = t["DropBoss_" + std::to_string(n)];
        // A row names only the first potion of its pair. Row 0 gives 202 and 203 five times each,
        // then 310, then the four scrolls: 15 rolls in all.
        PairFive(r, rows[n].potion, rows[n].potion + 1, 8'000'000);
        r.push_back({rows[n].equip, rows[n].equipRate});
        Scrolls(r, rows[n].enchantRate, rows[n].darkRate);
    }
    // Bosses 7 to 9: accessories of tier 5 or 6 instead of one piece.
    {
        Rolls& r = t["DropBoss_7"];
        PairFive(r, 208, 209, 8'000'000);
        // Kinds 9 to 13 at tier 5, each with its own roll, so one kill can yield several of them
        // or none.
        Each(r, {905, 1005, 1105, 1205, 1305}, 100'000);
        Scrolls(r, 1'000'000, 300'000);
    }
    {
        Rolls& r = t["DropBoss_8"];
        PairFive(r, 210, 211, 8'000'000);
        Each(r, {906, 1006, 1106, 1206, 1306}, 50'000);
        Scrolls(r, 1'500'000, 500'000);
    }
    {
        Rolls& r = t["DropBoss_9"];
        PairFive(r, 210, 211, 8'000'000);
        Each(r, {906, 1006, 1106, 1206, 1306}, 50'000);
        Scrolls(r, 3'000'000, 1'000'000);
    }
    return t;
}

const std::map<std::string, Rolls, std::less<>>& Tables() {
    // Built on the first call and never changed afterwards, so pointers to its lists stay valid;
    // Find and the operations below depend on that.
    static const std::map<std::string, Rolls, std::less<>> kTables = BuildTables();
    return kTables;
}

/// The engine service that offers the tables as operations by name.
struct DropOperations {
    core::OperationTable<void(Monster&)> table;
    DropOperations() {
        for (const auto& [name, rolls] : Tables()) {
            // The operation keeps a pointer to the list in the static map rather than a copy.
            // Taking it from rolls gives the address of the map's own element, because the loop
            // binds by reference.
            const Rolls* list = &rolls;
            table.Add(name, [list](Monster& m) {
                // One DropItem call per entry, in table order, with no early end: a number listed
                // five times is tried five times.
                for (const DropRoll& roll : *list) m.DropItem(roll.itemNum, roll.rate);
            });
        }
    }
};

}  // namespace

const std::vector<DropRoll>* DropTables::Find(std::string_view name) {
    auto it = Tables().find(name);
    return it == Tables().end() ? nullptr : &it->second;
}

bool DropTables::Run(std::string_view name, Monster& monster) {
    // The name is resolved by the operation table rather than by Find, and its result is passed on
    // unchanged.
    return engine::Engine::Current().Service<DropOperations>().table.Call(name, monster);
}

}  // namespace world
