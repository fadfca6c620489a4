#pragma once
// The effects player: every short sound of the game is a one-shot play on the one audio
// source of this object, so effects overlap freely. Gameplay asks for them by operation
// (`PlayLvUp`), and a dying monster or a landing skill by name ("PlayMonster_Die_3",
// "PlaySkillDamage_7"); an unknown name plays nothing. Some plays wait first (a fixed or
// slightly random delay, on scaled game time); every request waits on its own, and a muted
// player still runs its waits and plays, just silently. The mute flag is device-wide,
// stored under "smute", and enforced every frame.
//
// Content fields: one clip asset name per effect field ("enchanting", "lvUp", ...), and
// "skillDamage" / "monster_Die" / "skillCast" with exactly ten names each; the defaults are the game's
// generated clips.
#include <array>
#include <string>
#include <string_view>

#include "core/OperationTable.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
}

namespace ui {

class Sfx : public engine::ComponentOf<Sfx>, public core::Singleton<Sfx> {
public:
    static constexpr int kNumbered = 10;
    /// Store key of the mute flag (device-wide, not per character).
    static constexpr const char* kMuteKey = "smute";
    /// Seconds before a success or failure sound.
    static constexpr float kResultDelay = 1.0f;
    /// Largest random wait, in seconds, before pickup, skill-hit and death sounds.
    static constexpr float kJitter = 0.05f;
    /// Fixed wait before death sound N (index N - 1), in seconds.
    static constexpr std::array<float, kNumbered> kDieDelay = {0.3f, 0.0f, 0.0f, 0.0f, 0.0f,
                                                               0.0f, 0.0f, 0.2f, 0.3f, 0.3f};

    Sfx();

    /// 0: effects on, 1: effects muted. Read from the store when the player is created.
    int smute = 0;
    /// The source on this object every effect plays on (taken on the first frame).
    engine::Ref<engine::AudioSource> myAudio;

    // Clips (asset names), one per effect.
    std::string enchanting, enchantSuccess, enchantFail, teleport, portal, block, ok, weapon, lvUp, dash, jump, attack,
        eat, potion, skill;
    /// Skill hit sounds, skill 1 at index 0.
    std::array<std::string, kNumbered> skillDamage;
    /// Death sounds, death sound 1 at index 0.
    std::array<std::string, kNumbered> monster_Die;
    /// Each skill's own cast sound, skill 1 at index 0 (an empty name falls back to `skill`).
    std::array<std::string, kNumbered> skillCast;

    void Load(const engine::ContentReader& reader) override;
    /// Reads "smute" (missing reads 0).
    void Awake() override;
    /// Takes this object's audio source as `myAudio`.
    void Start() override;
    /// Keeps the live effects player in line with the mute flag.
    void Update() override;

    // --- immediate plays ------------------------------------------------------------------
    void PlayEnchanting();
    void PlayTeleport();
    void PlayPortal();
    void PlayBlock();
    void PlayOK();
    void PlayWeapon();
    void PlayLvUp();
    void PlayDash();
    void PlayJump();
    void PlayAttack();
    void PlayPotion();
    void PlaySkill();
    /// The cast sound of skill `number` (1 to 10); the shared `skill` clip for other numbers
    /// or when the skill has none of its own.
    void PlaySkill(int number);

    // --- delayed plays (each request waits on its own) ------------------------------------
    /// After exactly 1 s.
    void PlaySuccess();
    void PlayFail();
    /// After a random 0 to 0.05 s.
    void PlayEat();
    /// Skill `number`'s hit after a random 0 to 0.05 s; numbers outside 1..10 play nothing.
    void PlaySkillDamage(int number);
    /// Death sound `number` after its fixed delay plus a random 0 to 0.05 s; numbers
    /// outside 1..10 play nothing.
    void PlayMonster_Die(int number);
    void PlaySkillDamage_1() { PlaySkillDamage(1); }
    void PlaySkillDamage_2() { PlaySkillDamage(2); }
    void PlaySkillDamage_3() { PlaySkillDamage(3); }
    void PlaySkillDamage_4() { PlaySkillDamage(4); }
    void PlaySkillDamage_5() { PlaySkillDamage(5); }
    void PlaySkillDamage_6() { PlaySkillDamage(6); }
    void PlaySkillDamage_7() { PlaySkillDamage(7); }
    void PlaySkillDamage_8() { PlaySkillDamage(8); }
    void PlaySkillDamage_9() { PlaySkillDamage(9); }
    void PlaySkillDamage_10() { PlaySkillDamage(10); }
    void PlayMonster_Die_1() { PlayMonster_Die(1); }
    void PlayMonster_Die_2() { PlayMonster_Die(2); }
    void PlayMonster_Die_3() { PlayMonster_Die(3); }
    void PlayMonster_Die_4() { PlayMonster_Die(4); }
    void PlayMonster_Die_5() { PlayMonster_Die(5); }
    void PlayMonster_Die_6() { PlayMonster_Die(6); }
    void PlayMonster_Die_7() { PlayMonster_Die(7); }
    void PlayMonster_Die_8() { PlayMonster_Die(8); }
    void PlayMonster_Die_9() { PlayMonster_Die(9); }
    void PlayMonster_Die_10() { PlayMonster_Die(10); }

    /// Runs the play operation named `name` ("PlayMonster_Die_" + number, "PlayLvUp", ...).
    /// Returns false, playing nothing, for a name that matches no operation.
    bool PlayNamed(std::string_view name);

    /// Sets / clears the mute flag of `myAudio`.
    void Mute();
    void UnMute();
    /// Sets `smute` to 1 / 0 and stores it under "smute".
    void Mute_DB();
    void UnMute_DB();

private:
    engine::AudioSource* Source();
    void PlayNow(const std::string& clip);
    engine::Task PlayLater(float seconds, std::string clip);

    core::OperationTable<void(Sfx&)> operations_;
};

}  // namespace ui
