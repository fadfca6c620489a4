#pragma once
// The names of the game's sound clips and their registration with the asset registry. Each
// clip is rendered by its generator the first time it is asked for (the registry keeps it
// from then on), so a run holds only the music and effects it has actually played. A WAV
// file of the same name under assets/ replaces a generated clip.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetRegistry;
}

namespace art {

/// Asset names of every clip ("Sound/Title", "Sound/Thema_3", "Sound/LvUp", ...).
class SoundAssets {
public:
    /// "Sound/Title".
    static std::string Title();
    /// "Sound/Thema_<region>" for regions 1 to 10.
    static std::string Thema(int region);
    /// "Sound/" + the field name with a capital first letter ("lvUp" -> "Sound/LvUp").
    static std::string Effect(std::string_view field);
    /// "Sound/SkillDamage_<n>" and "Sound/Monster_Die_<n>" for n 1 to 10.
    static std::string SkillDamage(int number);
    static std::string MonsterDie(int number);
    /// "Sound/SkillCast_<n>" for n 1 to 10: each skill's own cast sound.
    static std::string SkillCast(int number);

    /// Every name above, music first.
    static std::vector<std::string> AllNames();
    /// Registers a generator for every name.
    static void Register(engine::AssetRegistry& assets);
};

/// Registers the generated music and effects, and the pictures of the options panel.
void RegisterSoundAssets(engine::AssetRegistry& assets);

}  // namespace art
