#include "BalanceTuner.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "player/LevelTable.h"

namespace balance {

namespace {

using Json = nlohmann::ordered_json;

/// dropExp is a 32-bit value; this leaves room below its limit.
constexpr std::int64_t kExpCap = 2'000'000'000;
constexpr int kTopLevel = 300;

/// The beginners' field pays its first level in two kills (set by hand: the formula's
/// truncation is too coarse at single-digit experience).
const std::map<std::string, std::int64_t> kFixedExp{{"Sprout", 2}, {"Slime", 3}};

std::int32_t Coins(int lv) { return static_cast<std::int32_t>(5 + 3 * lv + lv * lv / 20.0); }

/// The ordinary table of a level: the equipment tier wearable within five levels (tiers at
/// 1, 40, 90, 150, 210), the rare-scroll tables from 240 (6) and 270 (7).
int DropTable(int lv) {
    if (lv >= 270) return 7;
    if (lv >= 240) return 6;
    const int tierLevels[] = {1, 40, 90, 150, 210};
    int table = 1;
    for (int t = 0; t < 5; ++t)
        if (lv + 5 >= tierLevels[t]) table = t + 1;
    return table;
}

}  // namespace

double BalanceTuner::TargetKills(int lv) { return 2.0 + 0.058 * std::pow(static_cast<double>(lv), 1.5); }

Json BalanceTuner::Retune(const Json& doc) const {
    Json out = doc;
    // Kinds by level (the file keeps them by region, which is the same order).
    std::vector<Json*> kinds;
    for (Json& k : out["kinds"]) kinds.push_back(&k);
    std::stable_sort(kinds.begin(), kinds.end(), [](const Json* a, const Json* b) { return (*a)["lv"] < (*b)["lv"]; });
    std::int64_t previousExp = 0;
    std::map<int, std::int64_t> bestOfRegion;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        Json& k = *kinds[i];
        const int lv = k["lv"].get<int>();
        // Hunted from one level below it to two levels below the next kind; the experience
        // sits in the middle of that band's extremes (in log terms).
        const int lo = std::max(1, lv - 1);
        const int hi = std::max(lo, i + 1 < kinds.size() ? (*kinds[i + 1])["lv"].get<int>() - 2 : kTopLevel - 1);
        double least = 1e300, most = 0;
        for (int l = lo; l <= std::min(hi, kTopLevel - 1); ++l) {
            const double r = std::log(static_cast<double>(player::LevelTable::ExpMax(l).value_or(1)) / TargetKills(l));
            least = std::min(least, r);
            most = std::max(most, r);
        }
        std::int64_t exp = std::clamp<std::int64_t>(std::llround(std::exp((least + most) / 2)), 1, kExpCap);
        if (auto fixed = kFixedExp.find(k["name"].get<std::string>()); fixed != kFixedExp.end()) exp = fixed->second;
        // A higher kind always pays more, or nobody would move on.
        if (previousExp > 0) exp = std::max(exp, static_cast<std::int64_t>(previousExp * 1.03) + 1);
        exp = std::min(exp, kExpCap);
        previousExp = exp;
        // HP for the first level of the kind's band, one below its own: early on attack
        // grows fast with every level, and the kind should already be fair game there.
        // (The lower of the two, so level 181's lone balance spike does not count.)
        const CharacterAt below = model_.Character(std::clamp(lv - 1, 1, kTopLevel));
        const CharacterAt own = model_.Character(std::clamp(lv, 1, kTopLevel));
        const CharacterAt& c = below.attack < own.attack ? below : own;
        k["attack"] = static_cast<std::int32_t>(lv + (50.0 * lv + 150.0) / (20.0 - 8.0 * lv / 300.0));
        k["hp_Max"] = std::max<std::int64_t>(10, static_cast<std::int64_t>(c.attack * (4.0 + 2.0 * lv / 300.0)));
        k["dropExp"] = exp;
        k["dropCoin"] = Coins(lv);
        k["dropItemNum"] = DropTable(lv);
        const int region = k["region"].get<int>();
        bestOfRegion[region] = std::max(bestOfRegion[region], exp);
    }
    for (Json& b : out["bosses"]) {
        const int lv = b["lv"].get<int>();
        const CharacterAt c = model_.Character(std::clamp(lv, 1, kTopLevel));
        b["attack"] = static_cast<std::int32_t>((lv + (50.0 * lv + 150.0) / 6.0) / 1.5);
        b["hp_Max"] = static_cast<std::int64_t>(c.attack) * 40;
        b["dropExp"] = std::min(kExpCap, bestOfRegion[b["region"].get<int>()] * 20);
        b["dropCoin"] = Coins(lv) * 20;
    }
    return out;
}

std::string BalanceTuner::Format(const Json& doc) {
    auto list = [](const Json& items) {
        std::string s;
        for (std::size_t i = 0; i < items.size(); ++i)
            s += "  " + items[i].dump() + (i + 1 < items.size() ? ",\n" : "\n");
        return s;
    };
    std::string s = "{ \"kinds\": [\n" + list(doc["kinds"]) + "  ],\n  \"bosses\": [\n" + list(doc["bosses"]) + "  ]";
    if (doc.contains("rare")) s += ",\n  \"rare\": " + doc["rare"].dump();
    return s + " }\n";
}

}  // namespace balance
