/*
 * Forwards preference calls to the store owned by the current engine's PrefsService, the same slot
 * that Prefs uses. Nothing is cached here: each call fetches the store again through Store(), so a
 * newly installed one serves the very next call. Without a store, reads return the fallback and
 * writes are dropped.
 */
#include "persistence/PlayerPrefs.h"

#include "engine/Engine.h"
#include "persistence/PrefsService.h"

namespace persistence {

void PlayerPrefs::Install(std::unique_ptr<platform::PreferenceStore> store) {
    // Needs a current engine. A store installed earlier is destroyed here, which leaves pointers
    // obtained from Store() dangling.
    engine::Engine::Current().Service<PrefsService>().store = std::move(store);
}

platform::PreferenceStore* PlayerPrefs::Store() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().Service<PrefsService>().store.get();
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t fallback) {
    auto* s = Store();
    return s ? s->GetInt(key, fallback) : fallback;
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    auto* s = Store();
    return s ? s->GetFloat(key, fallback) : fallback;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string fallback) {
    auto* s = Store();
    // Only the branch with a store moves the fallback away, so the other still returns it intact.
    return s ? s->GetString(key, std::move(fallback)) : fallback;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    auto* s = Store();
    return s && s->HasKey(key);
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    if (auto* s = Store()) s->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (auto* s = Store()) s->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (auto* s = Store()) s->SetString(key, value);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (auto* s = Store()) s->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (auto* s = Store()) s->DeleteAll();
}

void PlayerPrefs::Save() {
    if (auto* s = Store()) s->Save();
}

PlayerPrefs::AtomicGroup::AtomicGroup() {
    if (auto* s = Store()) group_.emplace(*s);
}

PlayerPrefs::AtomicGroup::~AtomicGroup() = default;

}  // namespace persistence
