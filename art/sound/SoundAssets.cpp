/*
 * Names the sound clips and ties each name to the code that renders it. AllNames and Register both
 * go through the same name builders, so a listed name and a registered one are spelled alike.
 * Register only hands over lambdas that call the generators; none of them is called here.
 * RegisterSoundAssets adds the on/off art in the same go.
 */
#include "art/sound/SoundAssets.h"

#include <cctype>

#include "art/hud/OnOffArt.h"
#include "art/sound/CombatSounds.h"
#include "art/sound/EffectSounds.h"
#include "art/sound/SkillCastSounds.h"
#include "art/sound/ThemeMusic.h"
#include "engine/assets/AssetRegistry.h"

namespace art {

std::string SoundAssets::Title() { return "Sound/Title"; }

std::string SoundAssets::Thema(int region) { return "Sound/Thema_" + std::to_string(region); }

std::string SoundAssets::Effect(std::string_view field) {
    std::string name(field);
    // toupper needs a value that fits an unsigned char, and a plain char may be negative, hence
    // the cast. An empty field skips front() and gives just "Sound/".
    if (!name.empty()) name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    return "Sound/" + name;
}

std::string SoundAssets::SkillDamage(int number) { return "Sound/SkillDamage_" + std::to_string(number); }

std::string SoundAssets::MonsterDie(int number) { return "Sound/Monster_Die_" + std::to_string(number); }

std::string SoundAssets::SkillCast(int number) { return "Sound/SkillCast_" + std::to_string(number); }

// These loops mirror the ones in Register. A clip added to one must be added to the other by hand,
// or the list and the registry drift apart.
std::vector<std::string> SoundAssets::AllNames() {
    std::vector<std::string> names{Title()};
    for (int r = 1; r <= ThemeMusic::kRegions; ++r) names.push_back(Thema(r));
    for (std::string_view field : EffectSounds::kNames) names.push_back(Effect(field));
    for (int n = 1; n <= CombatSounds::kCount; ++n) names.push_back(SkillDamage(n));
    for (int n = 1; n <= CombatSounds::kCount; ++n) names.push_back(MonsterDie(n));
    for (int n = 1; n <= SkillCastSounds::kCount; ++n) names.push_back(SkillCast(n));
    return names;
}

void SoundAssets::Register(engine::AssetRegistry& assets) {
    assets.RegisterSound(Title(), [](const std::string&) { return ThemeMusic::Title(); });
    for (int r = 1; r <= ThemeMusic::kRegions; ++r)
        assets.RegisterSound(Thema(r), [r](const std::string&) { return ThemeMusic::Region(r); });
    // The lambda copies only the view, so the characters behind kNames must live as long as the
    // registry may call it.
    for (std::string_view field : EffectSounds::kNames)
        assets.RegisterSound(Effect(field), [field](const std::string&) { return EffectSounds::Render(field); });
    for (int n = 1; n <= CombatSounds::kCount; ++n) {
        assets.RegisterSound(SkillDamage(n), [n](const std::string&) { return CombatSounds::SkillDamage(n); });
        assets.RegisterSound(MonsterDie(n), [n](const std::string&) { return CombatSounds::MonsterDie(n); });
    }
    for (int n = 1; n <= SkillCastSounds::kCount; ++n)
        assets.RegisterSound(SkillCast(n), [n](const std::string&) { return SkillCastSounds::Cast(n); });
}

void RegisterSoundAssets(engine::AssetRegistry& assets) {
    SoundAssets::Register(assets);
    RegisterOnOffArt(assets);
}

}  // namespace art
