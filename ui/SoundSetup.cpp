/*
 * Hooks the sound players, the options panel and its switches into the engine: RegisterSound
 * registers the component types, then the sound assets, then a "sound" section of the state dump.
 * The section's function captures nothing and looks its objects up each time it runs, so it keeps
 * no pointer to a player between dumps. Every key is written even when an object is missing, with
 * a fallback value in its place.
 */
#include "ui/UiSetup.h"

#include <nlohmann/json.hpp>

#include "art/sound/SoundAssets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "ui/Bgm.h"
#include "ui/OnOff.h"
#include "ui/Sfx.h"
#include "ui/SwitchFace.h"

namespace ui {
namespace {

void RegisterUiSoundComponents(engine::ComponentRegistry& registry) {
    registry.Register<Bgm>("Bgm");
    registry.Register<Sfx>("Sfx");
    registry.Register<OnOff>("OnOff");
    registry.Register<SwitchFace>("SwitchFace");
}

void AddSoundSections(engine::StateDump& dump) {
    dump.AddSection("sound", [] {
        // Looked up without the one-instance accessor, so dumping never logs "Nothing".
        const Bgm* bgm = engine::GameObject::FindObjectOfType<Bgm>();
        const Sfx* sfx = engine::GameObject::FindObjectOfType<Sfx>();
        const OnOff* options = engine::GameObject::FindObjectOfType<OnOff>();
        nlohmann::json out = nlohmann::json::object();
        out["bmute"] = bgm ? bgm->bmute : -1;
        out["smute"] = sfx ? sfx->smute : -1;
        out["music"] = bgm ? bgm->Playing() : std::string();
        const engine::AudioSource* title = bgm ? bgm->title.Get() : nullptr;
        out["musicMuted"] = title && title->mute;
        // `myAudio` stays empty until the player has taken its source, so a dump made before that
        // reads false here even when `smute` is 1.
        const engine::AudioSource* effects = sfx ? sfx->myAudio.Get() : nullptr;
        out["effectsMuted"] = effects && effects->mute;
        nlohmann::json sounding = nlohmann::json::array();
        // Without a running engine the list stays an empty array. Looping voices are left out,
        // which keeps looped music from counting as an effect.
        if (engine::Engine::HasCurrent())
            for (const auto& voice : engine::Engine::Current().audio().Voices())
                if (!voice.loop) sounding.push_back(voice.clip);
        out["effects"] = std::move(sounding);
        out["options"] = options && options->shown();
        // The switches drawn pushed in and ticked: the chosen one of each row.
        nlohmann::json chosen = nlohmann::json::array();
        // A face updates its choice in LateUpdate, so this lists the object names as of the last
        // one that ran.
        for (const SwitchFace* face : engine::GameObject::FindObjectsOfType<SwitchFace>())
            if (face->selected()) chosen.push_back(face->gameObject().name());
        out["chosen"] = std::move(chosen);
        return out;
    });
}

}  // namespace

void RegisterSound(engine::Engine& e) {
    RegisterUiSoundComponents(e.components());
    art::RegisterSoundAssets(e.assets());
    AddSoundSections(e.Service<engine::StateDump>());
}

}  // namespace ui
