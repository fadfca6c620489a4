/*
 * Turns the skill templates of a prefab into figures counted in sword swings, then tabulates them
 * and tests them against fixed limits. Load builds the specs that the constructor takes, and At
 * works out one spec at one character level. Levels and Available decide which levels and skills
 * count in a region; Section and Checks both walk regions 1 to 10 through them, so the table and
 * the targets rest on the same figures. Nothing is cached: At derives its result afresh on every
 * call.
 */
#include "SkillBalance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "controls/Skill.h"
#include "controls/SkillManager.h"
#include "player/PlayerStats.h"

namespace balance {
namespace {

using nlohmann::json;

constexpr int kTopLevel = 300;
/// One sword swing: 100 % of the attack on one monster, every 0.5 s.
constexpr float kSwing = 100.0f;
// Printed only in the sword's row. At counts in swings already, so a skill's perSecond compares
// directly with this 2.0.
constexpr float kSwingsPerSecond = 2.0f;

// Rounds for display only, so 3.46 reads "3.5" at one decimal; the checks compare the unrounded
// values.
std::string Fixed(float v, int decimals = 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(v));
    return text;
}

// Returns a null document for both an unreadable file and bad JSON, after adding a message to
// `errors`, so callers need only test is_null().
json ReadFile(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return nullptr;
    }
    // The last argument turns exceptions off: a syntax error gives a discarded value, which is
    // replaced by null below.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) errors.push_back(path + ": not JSON");
    return doc.is_discarded() ? json(nullptr) : doc;
}

/// The templates' holder in the prefab.
const json* Templates(const json& prefab) {
    // The pointer returned leads into `prefab`, which must outlive it. Only direct children are
    // searched, and the first match wins.
    if (!prefab.contains("children")) return nullptr;
    for (const json& child : prefab["children"])
        if (child.value("name", "") == "Templates" && child.contains("children")) return &child["children"];
    return nullptr;
}

}  // namespace

std::vector<SkillSpec> SkillBalance::Load(const std::string& skillsFile, const std::string& animationDir,
                                          std::vector<std::string>& errors) {
    // A template that cannot be used is reported and left out while the rest still load; a missing
    // "Templates" node ends the load with an empty list.
    std::vector<SkillSpec> out;
    const json prefab = ReadFile(skillsFile, errors);
    const json* templates = prefab.is_null() ? nullptr : Templates(prefab);
    if (!templates) {
        errors.push_back(skillsFile + ": no \"Templates\" with the skills");
        return out;
    }
    for (const json& t : *templates) {
        SkillSpec s;
        s.num = std::atoi(t.value("name", std::string("Skill_0")).c_str() + 6);
        float w = 1.0f, h = 1.0f;
        bool found = false;
        for (const json& c : t.value("components", json::array())) {
            const std::string type = c.value("type", "");
            if (type == "Skill") {
                found = true;
                s.name = c.value("skillName_E", std::string());
                s.getLv = c.value("getLv", 1);
                s.maxLv = c.value("maxLv", 20);
                s.coolTime = c.value("coolTime", 1.0f);
                s.hits = c.value("skillCount_Insert", 1);
                s.useMp = c.value("useMp_Insert", 0);
                s.damage = c.value("damage_Insert", 100);
            } else if (type == "BoxCollider2D" && c.contains("size") && c["size"].size() == 2) {
                w = c["size"][0].get<float>();
                h = c["size"][1].get<float>();
            }
        }
        // The range test must come before the placement lookup below, which uses num - 1 as an
        // index. A template without a name gets number 0 and is dropped here too.
        if (!found || s.num < 1 || s.num > controls::SkillManager::kSkills) {
            errors.push_back(skillsFile + ": template " + t.value("name", std::string("?")) + " is not a skill");
            continue;
        }
        // A copy turned a quarter lies along the floor with its length.
        const bool turned = controls::SkillManager::Placements()[static_cast<std::size_t>(s.num - 1)].rotation != 0.0f;
        // A collider 1 wide and 4 high that is turned gets reach 4 and height 1; unturned it keeps
        // reach 1 and height 4.
        s.reach = turned ? h : w;
        s.height = turned ? w : h;
        if (s.num == controls::Skill::kFlyingSkill) {
            // It flies 16 units a second for as long as its animation plays.
            const json anim = ReadFile(animationDir + "/Skill_" + std::to_string(s.num) + ".json", errors);
            // Stays 0 when the animation is unreadable or has no states, which leaves the reach at
            // the collider's own size.
            float seconds = 0.0f;
            if (!anim.is_null() && anim.contains("states") && !anim["states"].empty())
                seconds = anim["states"][0].value("length", 0.0f);
            s.reach += 2.0f * controls::Skill::kFlight * seconds;
        }
        out.push_back(s);
    }
    // Available keeps this order, so the table's rows run by skill number.
    std::sort(out.begin(), out.end(), [](const SkillSpec& a, const SkillSpec& b) { return a.num < b.num; });
    return out;
}

SkillAt SkillBalance::At(const SkillSpec& s, int lv) const {
    const controls::SkillFigures f = controls::Skill::Derive(s.getLv, s.maxLv, s.hits, s.useMp, s.damage, lv, 0.0f);
    // Only the level is set; the other inputs keep their defaults, so the MP pool depends on level
    // alone.
    player::StatInputs in;
    in.lv = lv;
    const int mpMax = player::PlayerStats::Compute(in, player::StatCaps{}).mp_Max;
    SkillAt a;
    a.lv = f.lv;
    a.useMp = f.useMp;
    a.damage = f.damage;
    // The crowd limit applies before the extra floor is added, so a tall skill can reach 5. A
    // reach of 3 gives 3 / 1.5 = 2 monsters, and a very short one still counts as 1.
    a.targets = std::clamp(s.reach / kSpacing, 1.0f, kCrowd) + (s.height >= kTall ? 1.0f : 0.0f);
    // Three hits of 120 % make 3.6 swings on one monster; with two targets the cast is worth 7.2.
    a.single = static_cast<float>(f.skillCount * f.damage) / kSwing;
    a.perCast = a.single * a.targets;
    // A cast holds the character for the 0.5 s of the cast lock at least.
    a.perSecond = a.perCast / std::max(s.coolTime, controls::Skill::kReleaseSeconds);
    // A free cast has no finite worth per MP, so infinity stands for it and the division by zero
    // is avoided.
    a.perMp = f.useMp > 0 ? a.perCast / static_cast<float>(f.useMp) * 100.0f : std::numeric_limits<float>::infinity();
    // Sets the damage at this level against the template's cost instead of the derived one. Checks
    // compares this figure, so a low early cost does not flatter a skill.
    a.perFullMp = s.useMp > 0 ? a.perCast / static_cast<float>(s.useMp) * 100.0f : std::numeric_limits<float>::infinity();
    // Whole casts only: a pool of 100 at 30 MP each pays for 3. A free skill gets the largest int
    // and so passes the minimum in Checks.
    a.casts = f.useMp > 0 ? mpMax / f.useMp : std::numeric_limits<int>::max();
    return a;
}

// The pointers lead into skills_ and hold only as long as this object does.
std::vector<const SkillSpec*> SkillBalance::Available(int lv) const {
    std::vector<const SkillSpec*> out;
    for (const SkillSpec& s : skills_)
        if (s.getLv <= lv) out.push_back(&s);
    return out;
}

// Gives sorted, distinct levels: the region's lowest kind level, each skill arrival inside it, and
// its last level, one below the next region's lowest kind. Kinds starting at 10 here and at 25 in
// the next region, with a skill learnt at 15, give 10, 15, 24.
std::vector<int> SkillBalance::Levels(int region) const {
    const auto& kinds = model_.kinds().kinds();
    // lo left at kTopLevel means the region has no kinds, and the result is then empty. With no
    // next region, hi stays at 299.
    int lo = kTopLevel, hi = kTopLevel - 1;
    for (const auto& k : kinds) {
        if (k.region == region) lo = std::min(lo, k.lv);
        if (k.region == region + 1) hi = std::min(hi, k.lv - 1);
    }
    std::vector<int> out;
    if (lo >= kTopLevel) return out;
    out.push_back(lo);
    for (const SkillSpec& s : skills_)
        if (s.getLv > lo && s.getLv <= hi) out.push_back(s.getLv);
    out.push_back(hi);
    std::sort(out.begin(), out.end());
    // Repeats arise when two skills arrive at the same level or one arrives at the region's last
    // level; unique needs the sort before it.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::string SkillBalance::Section() const {
    std::ostringstream o;
    o << "## Skills beside the sword\n\n"
      << "Worked out with the game's own skill figures from content/prefabs/skills.json, counted in sword swings "
         "(one swing is 100 % of the attack on one monster and takes 0.5 s: two a second, no MP). A skill's "
         "monsters are one per "
      << Fixed(kSpacing)
      << " units of its reach along a busy floor (flying: the "
         "distance it flies), at most "
      << Fixed(kCrowd, 0)
      << ", and one more on the floor above for a reach "
         "at least "
      << Fixed(kTall, 0)
      << " units tall. Per second is over the cooldown (at least the 0.5 s the "
         "cast holds the character); per 100 MP is per cast over its cost; the pool is the character's MP at "
         "that level. No skill damage from gear. Each region is shown at its first level, a skill that arrives "
         "within it at its arrival level. The targets below compare skills at every such level, per MP at "
         "their full cost: a skill's first levels cost a fraction of it only while it is still weak.\n\n";
    for (int r = 1; r <= 10; ++r) {
        const std::vector<int> levels = Levels(r);
        if (levels.empty()) continue;
        const int lo = levels.front(), hi = levels.back();
        // Taken at the last level so that skills arriving midway get a row too.
        const std::vector<const SkillSpec*> skills = Available(hi);
        o << "### Region " << r << " (levels " << lo << "-" << hi << ")\n\n"
          << "| Skill | Learnt at | Seen at | Skill lv | MP | Damage | Hits | Cooldown | Monsters | Per cast | "
             "Per second | Per 100 MP | Casts per pool |\n"
          << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n"
          << "| Sword | 1 | " << lo << " | | 0 | 100 % | 1 | 0.5 | 1 | 1.0 | " << Fixed(kSwingsPerSecond) << " | | |\n";
        for (const SkillSpec* s : skills) {
            // In a region starting at 10, a skill learnt at 15 is shown at 15 and marked new,
            // while one learnt at 4 is shown at 10.
            const int at = std::max(lo, s->getLv);
            const SkillAt a = At(*s, at);
            o << "| " << s->num << " " << s->name << (s->getLv > lo ? " (new)" : "") << " | " << s->getLv << " | " << at
              << " | " << a.lv << " | " << a.useMp << " | " << a.damage << " % | " << s->hits << " | "
              << Fixed(s->coolTime) << " | " << Fixed(a.targets) << " | " << Fixed(a.perCast) << " | "
              << Fixed(a.perSecond) << " | " << Fixed(a.perMp, 2) << " | " << a.casts << " |\n";
        }
        o << "\n";
    }
    return o.str();
}

std::vector<BalanceCheck> SkillBalance::Checks() const {
    // Each list gathers the offenders of one target, and an empty list means it is met. A skill
    // failing at several levels is listed once for each.
    std::vector<std::string> weak, costly, useless, dominant, arrivals;
    for (int r = 1; r <= 10; ++r) {
        const std::vector<int> levels = Levels(r);
        if (levels.empty()) continue;
        bool arrives = false;
        for (const SkillSpec& s : skills_) arrives = arrives || (s.getLv >= levels.front() && s.getLv <= levels.back());
        if (!arrives) arrivals.push_back("region " + std::to_string(r));
        for (int lv : levels) {
            const std::vector<const SkillSpec*> skills = Available(lv);
            std::vector<SkillAt> at;
            // at[i] belongs to skills[i]; the loops below rely on the two sharing an index.
            for (const SkillSpec* s : skills) at.push_back(At(*s, lv));
            for (std::size_t i = 0; i < skills.size(); ++i) {
                const std::string who = skills[i]->name + " at " + std::to_string(lv);
                if (at[i].single < 1.5f) weak.push_back(who + ": " + Fixed(at[i].single, 2));
                if (at[i].casts < 4) costly.push_back(who + ": " + std::to_string(at[i].casts));
                // The best of the other skills known at this level.
                float bestS = 0, bestP = 0;
                for (std::size_t j = 0; j < skills.size(); ++j) {
                    if (j == i) continue;
                    // The two bests are taken separately and may come from different skills.
                    bestS = std::max(bestS, at[j].perSecond);
                    bestP = std::max(bestP, at[j].perFullMp);
                }
                // Both measures must fall short. With bests of 3.0 a second and 6.0 per 100 MP, a
                // skill is listed only below 1.0 and below 2.0, so being good at either one clears
                // it.
                if (skills.size() >= 2 && at[i].perSecond < bestS / 3.0f && at[i].perFullMp < bestP / 3.0f)
                    useless.push_back(who);
                // Needs at least two rivals. For a lone skill both bests would stay 0, and any
                // damage at all would count as dominant.
                if (skills.size() >= 3 && at[i].perSecond > 2.0f * bestS && at[i].perFullMp > 2.0f * bestP)
                    dominant.push_back(who);
            }
        }
    }
    // Joins the offenders with "; " as the detail, which stays empty when the target is met.
    auto check = [](std::string what, const std::vector<std::string>& bad) {
        std::string detail;
        for (const std::string& b : bad) detail += (detail.empty() ? "" : "; ") + b;
        return BalanceCheck{std::move(what), bad.empty(), detail};
    };
    return {
        check("A new skill arrives in every region", arrivals),
        check("Every skill's cast is worth at least 1.5 sword swings on one monster wherever it is known", weak),
        check("A full MP pool pays for at least four casts of every skill wherever it is known", costly),
        check("No skill is useless: none falls below a third of another's damage both per second and per MP", useless),
        check("No skill is dominant: with three or more known, none does twice the next best both per "
              "second and per MP",
              dominant)};
}

}  // namespace balance
