/*
 * Routes reads, writes and commits to the preference store of the current engine, looked up anew
 * through Store() on each call. Setters and deletions are followed by Save() to commit them, and
 * an AtomicGroup spans several such saves.
 */
#include "persistence/Prefs.h"

#include "engine/Engine.h"
#include "persistence/PrefsService.h"

namespace persistence {

void Prefs::Install(std::unique_ptr<platform::PreferenceStore> store) {
    // Takes ownership and destroys any store held before, so install before handing out pointers
    // from Store().
    engine::Engine::Current().Service<PrefsService>().store = std::move(store);
}

platform::PreferenceStore* Prefs::Store() {
    // Tested first because Current() needs an engine; callers then see the same null as when no
    // store is installed.
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().Service<PrefsService>().store.get();
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t fallback) {
    auto* s = Store();
    return s ? s->GetInt(key, fallback) : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
    auto* s = Store();
    return s ? s->GetFloat(key, fallback) : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string fallback) {
    auto* s = Store();
    return s ? s->GetString(key, std::move(fallback)) : fallback;
}

bool Prefs::HasKey(std::string_view key) {
    auto* s = Store();
    return s && s->HasKey(key);
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
    if (auto* s = Store()) s->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (auto* s = Store()) s->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (auto* s = Store()) s->SetString(key, value);
}

void Prefs::DeleteKey(std::string_view key) {
    if (auto* s = Store()) s->DeleteKey(key);
}

void Prefs::DeleteAll() {
    if (auto* s = Store()) s->DeleteAll();
}

void Prefs::Save() {
    if (auto* s = Store()) s->Save();
}

std::optional<platform::StoreError> Prefs::SaveFailure() {
    auto* s = Store();
    // An empty result alone does not prove that anything was stored, as it also covers having no
    // store.
    return s ? s->saveFailure() : std::nullopt;
}

bool Prefs::HasUnsavedChanges() {
    auto* s = Store();
    return s && s->HasUnsavedChanges();
}

Prefs::AtomicGroup::AtomicGroup() {
    // Joins the store present now; one installed during the group's life is not covered by it.
    if (auto* s = Store()) group_.emplace(*s);
}

Prefs::AtomicGroup::~AtomicGroup() = default;

}  // namespace persistence
