/*
 * Turns the model's numbers into the Markdown balance document and into a list of targets that are
 * met or not. Markdown() joins the sections, which are built independently from the same model,
 * the measured swings and the optional skill balance, so they can be called in any order. Checks()
 * serves both the command line and the document, which keeps the two in agreement. The tables are
 * computed on each run, but the explanatory prose is fixed text and has to be changed by hand
 * together with the rules it describes.
 */
#include "BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "SkillBalance.h"
#include "world/DropTables.h"

namespace balance {

namespace {

/// 1234567 -> "1,234,567".
std::string Num(std::int64_t v) {
    // The sign is taken off first and put back at the end, so that it is not counted as a digit
    // when the commas are placed.
    std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for 1234567 that
        // is before index 1 (6 left) and index 4 (3 left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return v < 0 ? "-" + out : out;
}

// The name is also the key Checks() looks up among the drop tables, so a boss with number 3 needs
// a table called DropBoss_3.
std::string Table(const world::MonsterKind& k) {
    return (k.boss ? "DropBoss_" : "DropEquip_") + std::to_string(k.dropItemNum);
}

// Indexed by region number, hence the empty entry for 0. RegionTables() walks regions 1 to 10, so
// a further region needs a name here as well as a longer loop.
const char* kRegionNames[] = {"",        "green meadows", "desert",      "snowy peaks", "marsh",       "golden ruins",
                              "volcano", "crystal caves", "sky islands", "dark castle", "starry abyss"};

// Fights are computed up to this level, but the loops about levelling stop one short of it,
// because at the top no experience is needed and the kill count would be 0.
constexpr int kTopLevel = 300;

/// 4.25 -> "4.3"; not measured -> "—".
std::string SwingText(std::optional<double> swings) {
    if (!swings) return "—";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", *swings);
    return text;
}

}  // namespace

std::optional<double> BalanceReport::SwingsToKill(const world::MonsterKind& kind) const {
    const auto it = swings_.find(kind.name);
    if (it == swings_.end() || it->second.duels == 0) return std::nullopt;
    // Levels outside 1 to 300 are pulled to the nearest end, so that the character has a valid
    // level even if the kind does not.
    const Matchup m = model_.Fight(model_.Character(std::clamp(kind.lv, 1, kTopLevel)), kind);
    return static_cast<double>(m.hitsToKill) * it->second.swingsPerHit;
}

std::string BalanceReport::Assumptions() const {
    std::ostringstream o;
    // Nothing in this text is computed. The gear levels repeat what GearAt() does, and the hit
    // rules what Fight() does, so a change there needs a change here.
    o << "## Assumptions\n\n"
      << "- **Gear.** Normal grade, +0, no magic options, no pets. The character starts with the Wooden Sword alone; "
         "the other tier-1 pieces come one every three levels from level 15 (shield 15, armour 18, helmet 21, "
         "gloves 24, boots 27). Each later tier (levels 40, 90, 150, 210, 240, 270) is swapped in one piece every "
         "three levels from its required level, weapon first (the weapon line is Wooden Sword, Long Sword, Gladius, "
         "halbert, Titan, Lancelot, Blade; the boss weapons are a bonus on top). Tiers 1-5 drop on the hunting "
         "grounds; tiers 6 and 7 are bought with dice. Fewer pieces mean proportionally more hits (the sword alone "
         "is a third of a full tier-1 set).\n"
      << "- **Hits.** A plain sword hit: no spread, no critical or deadly hit, no skills; at the monster's own level "
         "(no level-difference bonus) unless the table says otherwise.\n"
      << "- **Swings.** Measured on the game itself (the real map scene, headless): a character on the beginners' "
         "field's ground against one monster of the kind that is already chasing it; the character walks toward "
         "the monster until it is within 1.5 units, faces it and swings as soon as a swing can start, four duels "
         "from different distances and sides. Swings to kill = hits to kill × the swings each hit took, so the "
         "sword's reach and hit window, the push and stagger of each hit and the monster's chase all count.\n"
      << "- **Experience.** No bonus experience, no event day. Experience beyond a level's requirement is lost at "
         "the level-up, so kills per level = requirement / experience per kill, rounded up.\n"
      << "- **Hits survived.** Contact hits of the monster on a character of the same level, from full HP, no "
         "avoid; for bosses also the attack objects (1.5 × attack).\n"
      << "- The hunted kind at a level is the highest-level kind at most one level above it (a player moves on to the next field once within a level of it).\n\n";
    return o.str();
}

std::string BalanceReport::Rules() const {
    std::ostringstream o;
    // The formulas are quoted, not evaluated. Worked out, the HP rule gives 4 + 2 × 150 / 300 = 5
    // hits at level 150, the attack rule 300 + 15150 / 12 = 1562.5 at level 300, the experience
    // target 2 + 0.058 × 1000 = 60 kills at level 100, and the coin rule 5 + 300 + 500 = 805 at
    // level 100.
    o << "## How the kinds were tuned\n\n"
      << "The values in kinds.json follow these rules (the tables below check the outcome):\n\n"
      << "- **HP** = the character's attack one level below the kind (gear as assumed; a kind is hunted from "
         "there; the lower of that and its own level's, as level 181 has a lone balance spike) × (4 + 2 × lv / 300) "
         "hits, so 4 hits early and 6 at the top.\n"
      << "- **Attack** = lv + (50 × lv + 150) / (20 − 8 × lv / 300): a character of the same level survives about "
         "20 contact hits early and 12 at the top.\n"
      << "- **Experience**: a target of 2 + 0.058 × L^1.5 kills per level (2 at level 1, about 300 at level 299), "
         "spread over the levels where the kind is the one to hunt, and rising from kind to kind; Sprout (2) and "
         "Slime (3) are set by hand for a two-kill first level. dropExp stays below 2,000,000,000 (it is a 32-bit "
         "value), which is what sets the top of the curve.\n"
      << "- **Coins** = 5 + 3 × lv + lv² / 20 per coin drop (half the kills drop coins).\n"
      << "- **Drop tables**: DropEquip_1 to _5 by the equipment tier that can be worn within five levels of the "
         "kind's level (tiers at 1, 40, 90, 150, 210); _6 from level 240 and _7 from level 270, as the rare-scroll "
         "tables are for level 240 and above.\n"
      << "- **Bosses**: HP for 40 hits, attack so that the attack objects (1.5 ×) take a sixth of a character's HP, "
         "experience 20 times the region's best kind (capped like dropExp), coins 20 ordinary drops split in ten.\n\n";
    return o.str();
}

std::string BalanceReport::RegionTables() const {
    std::ostringstream o;
    o << "## Monster kinds by region\n\n";
    const auto& kinds = model_.kinds().kinds();
    // A kind whose region lies outside 1 to 10 appears in no table here, though Checks() still
    // judges it.
    for (int r = 1; r <= 10; ++r) {
        std::vector<const world::MonsterKind*> in;
        for (const auto& k : kinds)
            if (k.region == r) in.push_back(&k);
        // Besides leaving out an empty heading, this guards the in.front() call further down.
        if (in.empty()) continue;
        o << "### Region " << r << " (" << kRegionNames[r] << ")\n\n"
          << "| Kind | Lv | HP | Attack | Exp | Coins | Drops | Speed | Char. attack | Gear sum | Hits to kill | "
             "Swings to kill | Kills per level | Damage taken | Hits survived |\n"
          << "|---|---:|---:|---:|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
        for (const world::MonsterKind* k : in) {
            // Hits at the kind's own level; kills at the last level that still levels up.
            const CharacterAt c = model_.Character(std::clamp(k->lv, 1, kTopLevel));
            Matchup m = model_.Fight(c, *k);
            // The kill count is replaced because a level 300 character needs no experience and
            // would show 0. For a kind at level 299 or below both calls use the same character and
            // the value does not change.
            m.killsPerLevel = model_.Fight(model_.Character(std::clamp(k->lv, 1, kTopLevel - 1)), *k).killsPerLevel;
            o << "| " << k->name << " | " << k->lv << " | " << Num(k->hp_Max) << " | " << Num(k->attack) << " | "
              << Num(k->dropExp) << " | " << Num(k->dropCoin) << " | " << Table(*k) << " | " << k->move_speed << " | "
              << Num(c.attack) << " | " << c.gear.Total() << " | " << m.hitsToKill << " | "
              << SwingText(SwingsToKill(*k)) << " | " << Num(m.killsPerLevel) << " | " << Num(m.damageTaken) << " | "
              << m.hitsSurvived << " |\n";
        }
        // The region's levels: from its first kind to the level before the next region's.
        const int lo = in.front()->lv;
        // Stays at 299 when no kind belongs to the next region, as for the last one. Otherwise the
        // lowest kind of the next region sets the end: if it is level 31, this region ends at 30.
        int hi = kTopLevel - 1;
        for (const auto& k : kinds)
            if (k.region == r + 1) hi = std::min(hi, k.lv - 1);
        std::int64_t total = 0, least = 0, most = 0;
        for (int lv = lo; lv <= hi; ++lv) {
            // HuntedAt() searches the kinds of all regions and allows one level above the
            // character, so the last level of a region may already count kills of the next
            // region's first kind.
            const Matchup m = model_.Fight(model_.Character(lv), model_.HuntedAt(lv));
            total += m.killsPerLevel;
            // The minimum is seeded from the first level, since a start value of 0 would win
            // against every real count. The maximum can start at 0.
            least = lv == lo ? m.killsPerLevel : std::min(least, m.killsPerLevel);
            most = std::max(most, m.killsPerLevel);
        }
        o << "\nLevels " << lo << "-" << hi << ": " << least << " to " << Num(most) << " kills per level, "
          << Num(total) << " kills in all.\n\n";
    }
    return o.str();
}

std::string BalanceReport::BossTable() const {
    std::ostringstream o;
    o << "## Bosses\n\n"
      << "| Boss | Region | Lv | HP | Attack | Exp | Coins (10 drops of) | Drops | Size | Char. attack | Hits to kill | "
         "Hits survived (contact) | Hits survived (attack objects) |\n"
      << "|---|---:|---:|---:|---:|---:|---:|---|---:|---:|---:|---:|---:|\n";
    for (const auto& b : model_.kinds().bosses()) {
        const CharacterAt c = model_.Character(std::clamp(b.lv, 1, kTopLevel));
        // The same boss is fought twice, once by contact and once with its attack objects. The
        // hits to kill are equal in both, so they are printed from the first alone.
        const Matchup body = model_.Fight(c, b, false);
        const Matchup shot = model_.Fight(c, b, true);
        // The coins are shown per drop, as the column title says: a boss with 1,000 coins is
        // listed with 100. The division drops a remainder.
        o << "| " << b.name << " | " << b.region << " | " << b.lv << " | " << Num(b.hp_Max) << " | " << Num(b.attack)
          << " | " << Num(b.dropExp) << " | " << Num(b.dropCoin / 10) << " | " << Table(b) << " | " << b.bossSize
          << " | " << Num(c.attack) << " | " << body.hitsToKill << " | " << body.hitsSurvived << " | "
          << shot.hitsSurvived << " |\n";
    }
    // The time limit and the hit rate are fixed words, not read from the game or compared with the
    // table above.
    o << "\nA boss fight lasts at most 180 s; at two or three sword hits a second the hits above fit in it "
         "with room for dodging.\n\n";
    return o.str();
}

std::string BalanceReport::TempleTable() const {
    std::ostringstream o;
    // Without guardians the section is an empty string, heading included, so Markdown() can append
    // it without a test.
    if (model_.kinds().temple().empty()) return o.str();
    o << "## Golden temple guardians\n\n"
      << "| Kind | Lv | HP | Attack | Exp | Coins | Drops | Char. attack | Hits to kill | Hits survived |\n"
      << "|---|---:|---:|---:|---:|---:|---|---:|---:|---:|\n";
    for (const auto& k : model_.kinds().temple()) {
        const CharacterAt c = model_.Character(std::clamp(k.lv, 1, kTopLevel));
        const Matchup m = model_.Fight(c, k);
        o << "| " << k.name << " | " << k.lv << " | " << Num(k.hp_Max) << " | " << Num(k.attack) << " | "
          << Num(k.dropExp) << " | " << Num(k.dropCoin) << " | " << Table(k) << " | " << Num(c.attack) << " | "
          << m.hitsToKill << " | " << m.hitsSurvived << " |\n";
    }
    // The stage times are written out by hand and have to follow the countdown the temple really
    // sets.
    o << "\nA temple stage lasts 90, 70 or 60 s, so its guardians fall quicker than the fields' and pay more "
         "coins and the scroll table.\n\n";
    return o.str();
}

std::string BalanceReport::RareSection() const {
    const world::MonsterKind& r = model_.kinds().rare();
    std::ostringstream o;
    // An empty name stands for a kinds table without a rare monster, and the section is then left
    // out.
    if (r.name.empty()) return o.str();
    o << "## Rare monster\n\n"
      << r.name << ": level " << r.lv << ", " << r.hp_Max << " HP (every hit takes exactly 1), attack " << r.attack
      << ", " << Num(r.dropExp) << " experience, " << Num(r.dropCoin) << " coins, " << Table(r) << ". "
      << "Its level keeps the experience at 1.2 times for every character more than 20 levels below it. ";
    // Finds the highest level at which one kill still fills the whole requirement. The loop goes
    // on after a miss, so a single level that falls short does not end the search. If no level
    // qualifies, the value stays 0.
    int lastFull = 0;
    for (int lv = 1; lv < kTopLevel; ++lv) {
        const Matchup m = model_.Fight(model_.Character(lv), r);
        if (m.expPerKill >= model_.Character(lv).exp_Max) lastFull = lv;
    }
    o << "One kill is a whole level up to level " << lastFull
      << " (the surplus is lost); above that a shrinking share of one, and its drop table (ultra potions and "
         "scrolls) is the reward that stays.\n\n"
      << "| Character level | Experience | Share of the level |\n|---:|---:|---:|\n";
    // The two computed entries show the last full level and the first partial one. The rows ascend
    // as long as lastFull lies between 201 and 218; if it moves out of that range, the fixed
    // levels around it need another look.
    for (int lv : {1, 100, 200, lastFull, lastFull + 1, 220, 240, 260, 280, 299}) {
        // Drops the computed entries that leave the table: level 0 when no level is filled by one
        // kill, and level 300 when lastFull is 299.
        if (lv < 1 || lv >= kTopLevel) continue;
        const Matchup m = model_.Fight(model_.Character(lv), r);
        const CharacterAt c = model_.Character(lv);
        // Capped at 1 because experience beyond the requirement is lost at the level-up. The cast
        // makes this a division of doubles; whole numbers would turn every partial share into 0.
        const double share = c.exp_Max > 0 ? std::min(1.0, static_cast<double>(m.expPerKill) / c.exp_Max) : 0.0;
        char text[32];
        // Small shares keep one decimal so that they do not all round to the same figure: 0.25
        // prints as 25 % and 0.034 as 3.4 %.
        std::snprintf(text, sizeof text, share >= 0.1 ? "%.0f %%" : "%.1f %%", share * 100);
        o << "| " << lv << " | " << Num(m.expPerKill) << " | " << text << " |\n";
    }
    o << "\n";
    return o.str();
}

std::string BalanceReport::Curve() const {
    std::ostringstream o;
    o << "## Level by level\n\n"
      << "| Lv | Exp needed | Gear sum | Attack | HP | Hunted kind | Exp per kill | Kills | Hits to kill | "
         "Hits survived |\n|---:|---:|---:|---:|---:|---|---:|---:|---:|---:|\n";
    // Adds up the kills of the whole journey for the closing line. Each level contributes its own
    // rounded-up count, so the sum is slightly higher than total experience divided by yield would
    // be.
    std::int64_t total = 0;
    for (int lv = 1; lv < kTopLevel; ++lv) {
        const CharacterAt c = model_.Character(lv);
        const world::MonsterKind& k = model_.HuntedAt(lv);
        const Matchup m = model_.Fight(c, k);
        total += m.killsPerLevel;
        o << "| " << lv << " | " << Num(c.exp_Max) << " | " << c.gear.Total() << " | " << Num(c.attack) << " | "
          << c.hp_Max << " | " << k.name << " (" << k.lv << ") | " << Num(m.expPerKill) << " | " << Num(m.killsPerLevel)
          << " | " << m.hitsToKill << " | " << m.hitsSurvived << " |\n";
    }
    // The hours come from 8 seconds a kill: 45,000 kills are 360,000 s, or 100 hours. The factor
    // 8.0 also keeps the calculation in floating point until it is rounded.
    o << "\nFrom level 1 to 300: " << Num(total) << " kills of the hunted kinds (about "
      << Num(static_cast<std::int64_t>(std::llround(total * 8.0 / 3600.0))) << " hours at 8 s a kill, boss "
      << "fights, the rare monster and bonus experience left out).\n";
    return o.str();
}

// Each target gathers its offenders in a list of its own and is met when that list stays empty, so
// one run names every kind or level at fault instead of stopping at the first. The order of the
// add() calls is the order in the output.
std::vector<BalanceCheck> BalanceReport::Checks() const {
    std::vector<BalanceCheck> out;
    const auto& kinds = model_.kinds().kinds();
    // Joins the offenders with "; " into the detail text, which stays empty for a target that is
    // met.
    auto add = [&](std::string what, const std::vector<std::string>& bad) {
        std::string detail;
        for (const std::string& b : bad) detail += (detail.empty() ? "" : "; ") + b;
        out.push_back({std::move(what), bad.empty(), detail});
    };
    {
        std::vector<std::string> bad;
        for (const char* name : {"Sprout", "Slime"}) {
            const world::MonsterKind* k = model_.kinds().Find(name);
            // A renamed or removed kind fails the target by name; without this test the null
            // pointer would be used below.
            if (!k) {
                bad.push_back(std::string(name) + " missing");
                continue;
            }
            const std::int64_t kills = model_.Fight(model_.Character(1), *k).killsPerLevel;
            // A count of 0, which Fight() gives when a kill yields no experience, falls below 2
            // and is reported too.
            if (kills < 2 || kills > 4) bad.push_back(std::string(name) + ": " + std::to_string(kills) + " kills");
        }
        add("Level 1 to 2 in 2-4 kills of Sprout or Slime", bad);
    }
    {
        // Both lists are filled in one pass over the kinds but reported as separate targets, with
        // the swing target between them.
        std::vector<std::string> hits, survive;
        for (const auto& k : kinds) {
            const Matchup m = model_.Fight(model_.Character(std::clamp(k.lv, 1, kTopLevel)), k);
            // A kind that blocks every hit has 0 hits to kill, so the lower limit catches it as
            // well.
            if (m.hitsToKill < 3 || m.hitsToKill > 8) hits.push_back(k.name + ": " + std::to_string(m.hitsToKill));
            if (m.hitsSurvived < 8) survive.push_back(k.name + ": " + std::to_string(m.hitsSurvived));
        }
        add("Ordinary kinds take 3-8 hits at their own level", hits);
        std::vector<std::string> swung;
        for (const auto& k : kinds) {
            if (k.region != 1) continue;
            const std::optional<double> swings = SwingsToKill(k);
            // A missing measurement counts as a failure, not as a pass. It also has to be tested
            // first, because the next condition reads the value.
            if (!swings) swung.push_back(k.name + ": not measured or never killed");
            else if (*swings < 3.0 || *swings > 8.0) swung.push_back(k.name + ": " + SwingText(swings));
        }
        add("The first region's kinds take 3-8 swings at their own level (a swing at a monster in front lands)", swung);
        add("A character survives at least 8 contact hits of a kind of its level", survive);
    }
    {
        std::vector<std::string> bad;
        // 0 means there is no earlier level to compare with, so level 1 cannot be reported as a
        // jump.
        std::int64_t prev = 0;
        for (int lv = 1; lv < kTopLevel; ++lv) {
            const std::int64_t kills = model_.Fight(model_.Character(lv), model_.HuntedAt(lv)).killsPerLevel;
            if (kills > 400) bad.push_back("level " + std::to_string(lv) + ": " + std::to_string(kills) + " kills");
            // Counts up to 10 are exempt, since tiny numbers triple easily: 3 to 10 passes
            // although it is more than three times as many, while 4 to 13 is reported.
            if (prev > 0 && kills > prev * 3 && kills > 10)
                bad.push_back("level " + std::to_string(lv) + " jumps from " + std::to_string(prev) + " to " +
                              std::to_string(kills));
            prev = kills;
        }
        add("Kills per level stay below 400 and never triple from one level to the next", bad);
        std::vector<std::string> hits;
        for (int lv = 1; lv < kTopLevel; ++lv) {
            // Unlike the check at the kind's own level, the character here may stand one level
            // below its prey or some levels above it, as happens between two kinds that lie far
            // apart.
            const Matchup m = model_.Fight(model_.Character(lv), model_.HuntedAt(lv));
            if (m.hitsToKill < 2 || m.hitsToKill > 8)
                hits.push_back("level " + std::to_string(lv) + ": " + std::to_string(m.hitsToKill));
        }
        add("At every level the hunted kind takes 2-8 hits", hits);
    }
    {
        std::vector<std::string> bad;
        for (const auto& k : kinds) {
            const bool high = k.lv >= 240;
            const bool rareTable = k.dropItemNum == 6 || k.dropItemNum == 7;
            // The first comparison works both ways: it reports a level 250 kind with table 5 and a
            // level 200 kind with table 6. The range test is still needed for numbers such as 0 or
            // 8, which below level 240 would pass the comparison.
            if (high != rareTable || k.dropItemNum < 1 || (k.dropItemNum > 7))
                bad.push_back(k.name + " (" + std::to_string(k.lv) + "): " + Table(k));
            // An invalid death sound is reported under the drop table target, so that target can
            // fail although the tables are in order.
            if (k.dieSound < 1 || k.dieSound > 10) bad.push_back(k.name + ": dieSound " + std::to_string(k.dieSound));
        }
        // Bosses have no level rule for their table. Their number is turned into a name and that
        // name must be found; the rare monster below is treated the same way.
        for (const auto& b : model_.kinds().bosses())
            if (!world::DropTables::Find(Table(b))) bad.push_back(b.name + ": no table " + Table(b));
        const world::MonsterKind& r = model_.kinds().rare();
        if (!r.name.empty() && !world::DropTables::Find(Table(r))) bad.push_back(r.name + ": no table " + Table(r));
        add("Drop tables: 1-5 below level 240, 6 or 7 from 240, every named table exists", bad);
    }
    // The skill balance is optional. When it is there, its targets follow those of the monsters
    // and count towards the exit code just the same.
    if (skills_)
        for (BalanceCheck& c : skills_->Checks()) out.push_back(std::move(c));
    return out;
}

std::string BalanceReport::Markdown() const {
    std::ostringstream o;
    o << "# Balance\n\n"
      << "Generated by `quorvale-balance` (tools/balance) from content/monsters/kinds.json, the level table, the "
         "stat formulas, the combat rules, the item catalogue and the skills of content/prefabs/skills.json; do not "
         "edit by hand. Regenerate with\n"
         "`build/tools/balance/quorvale-balance --out docs/balance.md`.\n\n"
      << Assumptions() << "## Targets\n\n";
    // The targets are worked out afresh here, so the document shows misses even when the program
    // runs without --check.
    for (const BalanceCheck& c : Checks())
        o << "- " << (c.ok ? "[met] " : "[NOT MET] ") << c.what << (c.ok ? "" : ": " + c.detail) << "\n";
    // The bosses, guardians and rare monster come after the ordinary kinds, and the long
    // level-by-level table closes the document.
    o << "\n"
      << Rules() << RegionTables() << BossTable() << TempleTable() << RareSection()
      << (skills_ ? skills_->Section() : "") << Curve();
    return o.str();
}

}  // namespace balance
