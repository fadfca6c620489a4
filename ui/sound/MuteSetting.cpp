/*
 * Keeps integer settings in PlayerPrefs: a key never stored reads as 0, and while saves are off a
 * write returns before SetInt, so Read goes on giving the old value.
 */
#include "ui/sound/MuteSetting.h"

#include "persistence/CloudSaveState.h"
#include "persistence/PlayerPrefs.h"

namespace ui::sound {

std::int32_t MuteSetting::Read(const char* key) {
    return persistence::PlayerPrefs::GetInt(key, 0);
}

void MuteSetting::Write(const char* key, std::int32_t value) {
    if (persistence::CloudSaveState::SavesOff()) return;
    persistence::PlayerPrefs::SetInt(key, value);
    persistence::PlayerPrefs::Save();
}

}  // namespace ui::sound
