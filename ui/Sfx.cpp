/*
 * Plays effects by clip name through the object's AudioSource. The constructor sets default clips
 * and a table from operation names to play methods, Load lets content replace the clips, and Awake
 * and Start settle the shared instance, the mute setting and the source. Requests reach PlayNow
 * directly or through the PlayLater coroutine when they need a delay. Muting takes two steps: the
 * _DB methods change and store smute, and Update carries it to the shared instance's source.
 */
#include "ui/Sfx.h"

#include <algorithm>
#include <vector>

#include "art/sound/EffectSounds.h"
#include "art/sound/SoundAssets.h"
#include "core/Random.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentNames.h"
#include "engine/content/ContentReader.h"
#include "ui/MuteSetting.h"

namespace ui {
namespace {

using art::SoundAssets;

// The clip fields by their content names, in declaration order.
template <class F>
void ForEachClip(Sfx& s, F&& visit) {
    // Entry i here belongs to name i in EffectSounds::kNames, so the two lists must keep the same
    // order.
    std::string* fields[] = {&s.enchanting, &s.enchantSuccess, &s.enchantFail, &s.teleport, &s.portal, &s.block,
                             &s.ok,         &s.weapon,         &s.lvUp,        &s.dash,     &s.jump,   &s.attack,
                             &s.eat,        &s.potion,         &s.skill};
    // Guards the number of names only; swapped entries would compile and play the wrong clips.
    static_assert(std::size(art::EffectSounds::kNames) == 15);
    for (std::size_t i = 0; i < std::size(fields); ++i) visit(art::EffectSounds::kNames[i], *fields[i]);
}

}  // namespace

Sfx::Sfx() {
    ForEachClip(*this, [](std::string_view name, std::string& clip) { clip = art::SoundAssets::Effect(name); });
    for (int n = 1; n <= kNumbered; ++n) {
        // Clip numbers start at 1 and array slots at 0, so number 1 goes to slot 0.
        skillDamage[static_cast<std::size_t>(n - 1)] = art::SoundAssets::SkillDamage(n);
        monster_Die[static_cast<std::size_t>(n - 1)] = art::SoundAssets::MonsterDie(n);
        skillCast[static_cast<std::size_t>(n - 1)] = art::SoundAssets::SkillCast(n);
    }
    // Operations take the player as an argument, so a copied player's table still works.
    operations_.Add("PlayEnchanting", [](Sfx& s) { s.PlayEnchanting(); });
    operations_.Add("PlayTeleport", [](Sfx& s) { s.PlayTeleport(); });
    operations_.Add("PlayPortal", [](Sfx& s) { s.PlayPortal(); });
    operations_.Add("PlayBlock", [](Sfx& s) { s.PlayBlock(); });
    operations_.Add("PlayOK", [](Sfx& s) { s.PlayOK(); });
    operations_.Add("PlayWeapon", [](Sfx& s) { s.PlayWeapon(); });
    operations_.Add("PlayLvUp", [](Sfx& s) { s.PlayLvUp(); });
    operations_.Add("PlayDash", [](Sfx& s) { s.PlayDash(); });
    operations_.Add("PlayJump", [](Sfx& s) { s.PlayJump(); });
    operations_.Add("PlayAttack", [](Sfx& s) { s.PlayAttack(); });
    operations_.Add("PlayPotion", [](Sfx& s) { s.PlayPotion(); });
    operations_.Add("PlaySkill", [](Sfx& s) { s.PlaySkill(); });
    operations_.Add("PlaySuccess", [](Sfx& s) { s.PlaySuccess(); });
    operations_.Add("PlayFail", [](Sfx& s) { s.PlayFail(); });
    operations_.Add("PlayEat", [](Sfx& s) { s.PlayEat(); });
    for (int n = 1; n <= kNumbered; ++n) {
        // n is captured by value because the loop variable is gone when the operation runs.
        // "PlaySkillDamage_3" thus calls PlaySkillDamage(3).
        operations_.Add("PlaySkillDamage_" + std::to_string(n), [n](Sfx& s) { s.PlaySkillDamage(n); });
        operations_.Add("PlayMonster_Die_" + std::to_string(n), [n](Sfx& s) { s.PlayMonster_Die(n); });
    }
}

void Sfx::Load(const engine::ContentReader& r) {
    ForEachClip(*this,
                [&r](std::string_view name, std::string& clip) { clip = r.GetName(std::string(name), "sound", clip); });
    auto readTen = [&r](const char* key, std::array<std::string, kNumbered>& out) {
        // A key that is absent leaves the constructor's clips in place.
        if (!r.Has(key)) return;
        std::vector<std::string> names = r.GetStrings(key);
        // A list of the wrong length is reported and dropped as a whole, so numbers cannot shift
        // onto other clips.
        if (names.size() != out.size()) {
            r.Error(std::string(key) + " needs exactly 10 clip names, number 1 first");
            return;
        }
        const engine::ContentNames& known = engine::Engine::Current().Service<engine::ContentNames>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The position in the error counts from 0, so the clip for number 1 is reported as
            // entry 0.
            if (!known.Accepts("sound", names[i]))
                r.KeyError(std::string(key) + "/" + std::to_string(i), "no sound \"" + names[i] + "\"");
            out[i] = names[i];
        }
    };
    readTen("skillDamage", skillDamage);
    readTen("monster_Die", monster_Die);
    readTen("skillCast", skillCast);
}

void Sfx::Awake() {
    // A copy made by Instantiate would still point at the original's source.
    myAudio.Reset();
    // The first player binds the one-instance accessor now, so that callers in a scene
    // that brings a copy of the surviving sound object reach this player, not the copy.
    bool first = true;
    // Players already waiting to be destroyed do not count, so a leftover one cannot keep this
    // player from being first.
    for (Sfx* other : engine::GameObject::FindObjectsOfType<Sfx>())
        if (other != this && !other->gameObject().destroyPending()) first = false;
    if (first) Instance();
    smute = sound::MuteSetting::Read(kMuteKey);
}

void Sfx::Start() { myAudio = GetComponent<engine::AudioSource>(); }

void Sfx::Update() {
    // The setting is applied to the shared instance, which may be a different player from this
    // one.
    Sfx* live = Instance();
    if (!live) return;
    // Any value other than 0 or 1 leaves the source as it is.
    if (smute == 0) live->UnMute();
    else if (smute == 1) live->Mute();
}

engine::AudioSource* Sfx::Source() {
    // A request in the very first frame, before Start, still finds the source.
    if (!myAudio) myAudio = GetComponent<engine::AudioSource>();
    return myAudio.Get();
}

void Sfx::PlayNow(const std::string& clip) {
    // On an object without an AudioSource the request is dropped silently.
    if (auto* source = Source()) source->PlayOneShot(clip);
}

// The clip is taken by value because the coroutine outlives the call that started it; a reference
// could dangle by the time the wait ends.
engine::Task Sfx::PlayLater(float seconds, std::string clip) {
    co_await engine::WaitForSeconds{seconds};
    PlayNow(clip);
}

void Sfx::PlayEnchanting() { PlayNow(enchanting); }
void Sfx::PlayTeleport() { PlayNow(teleport); }
void Sfx::PlayPortal() { PlayNow(portal); }
void Sfx::PlayBlock() { PlayNow(block); }
void Sfx::PlayOK() { PlayNow(ok); }
void Sfx::PlayWeapon() { PlayNow(weapon); }
void Sfx::PlayLvUp() { PlayNow(lvUp); }
void Sfx::PlayDash() { PlayNow(dash); }
void Sfx::PlayJump() { PlayNow(jump); }
void Sfx::PlayAttack() { PlayNow(attack); }
void Sfx::PlayPotion() { PlayNow(potion); }
void Sfx::PlaySkill() { PlayNow(skill); }
void Sfx::PlaySkill(int number) {
    // The range test comes first, as it protects the index. Numbers such as 0, and numbers whose
    // own clip is empty, fall back to the common skill sound.
    const bool own = number >= 1 && number <= kNumbered && !skillCast[static_cast<std::size_t>(number - 1)].empty();
    PlayNow(own ? skillCast[static_cast<std::size_t>(number - 1)] : skill);
}

// The clip's name is copied at the request, so changing the field during the delay does not affect
// this sound.
void Sfx::PlaySuccess() { StartCoroutine(PlayLater(kResultDelay, enchantSuccess)); }

void Sfx::PlayFail() { StartCoroutine(PlayLater(kResultDelay, enchantFail)); }

// The random wait spreads out sounds requested in the same frame.
void Sfx::PlayEat() { StartCoroutine(PlayLater(core::Random::Value(0.0f, kJitter), eat)); }

void Sfx::PlaySkillDamage(int number) {
    // Here a number out of range plays nothing, unlike PlaySkill, which has a common clip to fall
    // back on.
    if (number < 1 || number > kNumbered) return;
    StartCoroutine(PlayLater(core::Random::Value(0.0f, kJitter), skillDamage[static_cast<std::size_t>(number - 1)]));
}

void Sfx::PlayMonster_Die(int number) {
    if (number < 1 || number > kNumbered) return;
    const auto i = static_cast<std::size_t>(number - 1);
    // Each number has its own fixed delay with the random part added on top: number 3 waits
    // kDieDelay[2] plus up to kJitter seconds.
    StartCoroutine(PlayLater(kDieDelay[i] + core::Random::Value(0.0f, kJitter), monster_Die[i]));
}

bool Sfx::PlayNamed(std::string_view name) { return operations_.Call(name, *this); }

void Sfx::Mute() {
    // This uses myAudio as it stands and does nothing before the source is found. Update repeats
    // the call, so the setting takes hold once Start has run.
    if (auto* source = myAudio.Get()) source->mute = true;
}

void Sfx::UnMute() {
    if (auto* source = myAudio.Get()) source->mute = false;
}

void Sfx::Mute_DB() {
    // Changes only the setting and its stored copy; the source itself follows at the next Update.
    smute = 1;
    sound::MuteSetting::Write(kMuteKey, smute);
}

void Sfx::UnMute_DB() {
    smute = 0;
    sound::MuteSetting::Write(kMuteKey, smute);
}

}  // namespace ui
