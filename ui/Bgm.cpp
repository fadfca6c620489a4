#include "ui/Bgm.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentReader.h"
#include "ui/MuteSetting.h"

namespace ui {

Bgm::Bgm() {
    for (int n = 1; n <= kThemes; ++n)
        thema[static_cast<std::size_t>(n - 1)] = engine::Link<engine::AudioSource>("Thema_" + std::to_string(n));
    // Operations take the player as an argument, so a copied player's table still works.
    operations_.Add("PlayTitle", [](Bgm& b) { b.PlayTitle(); });
    operations_.Add("StopTitle", [](Bgm& b) { b.StopTitle(); });
    operations_.Add("StopAllSound", [](Bgm& b) { b.StopAllSound(); });
    for (int n = 1; n <= kThemes; ++n) {
        operations_.Add("PlayThema_" + std::to_string(n), [n](Bgm& b) { b.PlayThema(n); });
        operations_.Add("StopThema_" + std::to_string(n), [n](Bgm& b) { b.StopThema(n); });
    }
}

void Bgm::Load(const engine::ContentReader& r) {
    r.GetLink("title", title);
    if (r.GetLinks("thema", thema) != thema.size() && r.Has("thema"))
        r.Error("thema needs exactly 10 sources, theme 1 first");
}

void Bgm::Awake() {
    // A scene loaded again brings its own copy of the surviving sound object; that copy is
    // removed at the end of the frame and must not start a second title.
    for (Bgm* other : engine::GameObject::FindObjectsOfType<Bgm>())
        if (other != this && !other->gameObject().destroyPending()) duplicate_ = true;
    // The first player binds the one-instance accessor now, so that callers in a scene
    // that brings a copy reach this player and not the copy about to go.
    if (!duplicate_) Instance();
    bmute = sound::MuteSetting::Read(kMuteKey);
}

void Bgm::Start() {
    if (duplicate_) return;
    Update();  // muted before the first sample if the flag says so
    PlayTitle();
}

void Bgm::Update() {
    if (bmute == 0) UnMute();
    else if (bmute == 1) Mute();
}

engine::AudioSource* Bgm::Thema(int number) const {
    if (number < 1 || number > kThemes) return nullptr;
    return thema[static_cast<std::size_t>(number - 1)].Get();
}

void Bgm::PlayTitle() {
    if (auto* source = title.Get()) source->Play();
}

void Bgm::StopTitle() {
    if (auto* source = title.Get()) source->Stop();
}

void Bgm::PlayThema(int number) {
    if (auto* source = Thema(number)) source->Play();
}

void Bgm::StopThema(int number) {
    if (auto* source = Thema(number)) source->Stop();
}

void Bgm::StopAllSound() {
    StopTitle();
    for (int n = 1; n <= kThemes; ++n) StopThema(n);
}

void Bgm::SetMute(bool muted) {
    if (auto* source = title.Get()) source->mute = muted;
    for (const auto& ref : thema)
        if (auto* source = ref.Get()) source->mute = muted;
}

void Bgm::Mute() { SetMute(true); }

void Bgm::UnMute() { SetMute(false); }

void Bgm::Mute_DB() {
    bmute = 1;
    sound::MuteSetting::Write(kMuteKey, bmute);
}

void Bgm::UnMute_DB() {
    bmute = 0;
    sound::MuteSetting::Write(kMuteKey, bmute);
}

bool Bgm::PlayNamed(std::string_view name) { return operations_.Call(name, *this); }

std::string Bgm::Playing() const {
    if (const auto* source = title.Get(); source && source->isPlaying()) return source->clip;
    for (const auto& ref : thema)
        if (const auto* source = ref.Get(); source && source->isPlaying()) return source->clip;
    return {};
}

}  // namespace ui
