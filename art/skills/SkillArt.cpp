/*
 * Connects picture names with the functions that draw skills. Names are built from a prefix and
 * numbers on one side and parsed back into those numbers on the other, so both must keep the same
 * format. A parsed skill and frame are checked against the frame counts, turned into a time within
 * the animation and passed to that skill's painter. Failures travel as empty images and end as the
 * placeholder.
 */
#include "art/skills/SkillArt.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "art/skills/SkillLooks.h"
#include "engine/assets/AssetRegistry.h"

namespace art {
namespace {

constexpr const char* kFramePrefix = "Skill/Skill_";
constexpr const char* kEffectPrefix = "Skill/Effect_";
constexpr const char* kIconPrefix = "Skill/Icon_";

// Pads to at least two digits, so 7 gives "07" and 12 stays "12".
std::string Two(int k) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", k);
    return digits;
}

/// "<n>_<kk>" after `prefix` as two numbers.
std::optional<std::pair<int, int>> Numbers(const std::string& name, const std::string& prefix) {
    int n = 0, k = 0;
    char tail = 0;
    if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    // The third conversion must fail, which rules out trailing text: "3_07" gives 3 and 7, "3_07x"
    // gives nothing. %d reads decimal, so the leading zero does no harm.
    if (std::sscanf(name.c_str() + prefix.size(), "%d_%d%c", &n, &k, &tail) != 2) return std::nullopt;
    return std::pair{n, k};
}

engine::Image OrPlaceholder(engine::Image image) {
    return image.empty() ? engine::AssetRegistry::PlaceholderImage() : std::move(image);
}

}  // namespace

std::string SkillArt::FrameName(int skill, int frame) {
    return kFramePrefix + std::to_string(skill) + "_" + Two(frame);
}
std::string SkillArt::EffectName(int skill, int frame) {
    return kEffectPrefix + std::to_string(skill) + "_" + Two(frame);
}
std::string SkillArt::IconName(int skill) { return kIconPrefix + std::to_string(skill); }

void SkillArt::Register(engine::AssetRegistry& assets) {
    assets.RegisterImage(std::string(kFramePrefix) + "*", [](const std::string& name) {
        const auto nk = Numbers(name, kFramePrefix);
        return OrPlaceholder(nk ? skills::SkillFrame(nk->first, nk->second) : engine::Image{});
    });
    assets.RegisterImage(std::string(kEffectPrefix) + "*", [](const std::string& name) {
        const auto nk = Numbers(name, kEffectPrefix);
        return OrPlaceholder(nk ? skills::HitFrame(nk->first, nk->second) : engine::Image{});
    });
    assets.RegisterImage(std::string(kIconPrefix) + "*", [](const std::string& name) {
        int n = 0;
        char tail = 0;
        // The prefix is skipped by its length alone, relying on the registered pattern to pass
        // names that begin with it.
        const bool ok = std::sscanf(name.c_str() + std::string(kIconPrefix).size(), "%d%c", &n, &tail) == 1;
        return OrPlaceholder(ok ? skills::SkillIcon(n) : engine::Image{});
    });
}

namespace skills {

// Returns 0 for a number outside 1 to 10, which SkillFrame depends on to reject unknown skills.
int SkillFrames(int n) {
    static constexpr int kFrames[10] = {8, 10, 8, 8, 10, 8, 8, 8, 9, 10};
    return n >= 1 && n <= 10 ? kFrames[n - 1] : 0;
}

engine::Image SkillFrame(int n, int k) {
    const int frames = SkillFrames(n);
    // For an unknown skill frames is 0, so any k stops here, before the division by frames below.
    if (k < 0 || k >= frames) return {};
    // Each frame shows the middle of its slice of the animation.
    const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(frames);
    switch (n) {
        case 1: return CrescentSlash(t, k);
        case 2: return FlamePillar(t, k);
        case 3: return FrostNova(t, k);
        case 4: return ThunderLance(t, k);
        case 5: return GaleCyclone(t, k);
        case 6: return Earthshatter(t, k);
        case 7: return Judgement(t, k);
        case 8: return ShadowCrescent(t, k);
        case 9: return TidalCrash(t, k);
        // Only skill 10 arrives here, since other numbers were turned away above.
        default: return StarfallNova(t, k);
    }
}

}  // namespace skills

}  // namespace art
