#pragma once
// The skills beside the sword in the balance table: for every region, what each skill
// available there does per cast, per second and per MP, worked out with the game's own
// figures (controls::Skill::Derive) from the templates in content/prefabs/skills.json, and
// the checks that no skill is useless or dominant anywhere from its arrival to level 300.
#include <string>
#include <vector>

#include "BalanceModel.h"
#include "BalanceReport.h"

namespace balance {

/// One skill template as the balance needs it.
struct SkillSpec {
    int num = 0;
    std::string name;
    int getLv = 1, maxLv = 20;
    float coolTime = 1.0f;
    int hits = 1, useMp = 0, damage = 100;
    /// Reach along a floor and up through the floors above, world units.
    float reach = 1.0f, height = 1.0f;
};

/// What one skill does at one character level.
struct SkillAt {
    int lv = 0, useMp = 0, damage = 0;
    float targets = 1.0f;
    float perCast = 0.0f;    ///< in sword swings (one swing: 100 % of the attack on one monster)
    float perSecond = 0.0f;  ///< sword swings a second over the cooldown
    float perMp = 0.0f;      ///< sword swings per 100 MP
    float perFullMp = 0.0f;  ///< the same at the skill's full cost (the cheap first levels aside)
    float single = 0.0f;     ///< one cast on one monster, in sword swings
    int casts = 0;           ///< casts a full MP pool pays for
};

class SkillBalance {
public:
    /// Monsters a skill meets: one per this many units of its reach along a busy floor...
    static constexpr float kSpacing = 1.5f;
    /// ...at most this many...
    static constexpr float kCrowd = 4.0f;
    /// ...and one more on the floor above for a reach at least this tall.
    static constexpr float kTall = 3.0f;

    /// Reads the templates from a skills prefab; problems go to `errors`.
    static std::vector<SkillSpec> Load(const std::string& skillsFile, const std::string& animationDir,
                                       std::vector<std::string>& errors);

    SkillBalance(const BalanceModel& model, std::vector<SkillSpec> skills)
        : model_(model), skills_(std::move(skills)) {}

    SkillAt At(const SkillSpec& skill, int characterLv) const;
    /// The Markdown section.
    std::string Section() const;
    /// The skill targets.
    std::vector<BalanceCheck> Checks() const;
    const std::vector<SkillSpec>& skills() const { return skills_; }

private:
    /// The levels each region is looked at: its first level and every skill's arrival in it.
    std::vector<int> Levels(int region) const;
    std::vector<const SkillSpec*> Available(int lv) const;

    const BalanceModel& model_;
    std::vector<SkillSpec> skills_;
};

}  // namespace balance
