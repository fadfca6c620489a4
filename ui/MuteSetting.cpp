/*
 * Passes mute flags to and from the preference store.
 */
#include "ui/MuteSetting.h"

#include "persistence/CloudSaveState.h"
#include "persistence/Prefs.h"

namespace ui::sound {

std::int32_t MuteSetting::Read(const char* key) { return persistence::Prefs::GetInt(key, 0); }

void MuteSetting::Write(const char* key, std::int32_t value) {
    // The caller is not told: a later Read gives what the store holds, not `value`.
    if (persistence::CloudSaveState::SavesOff()) return;
    persistence::Prefs::SetInt(key, value);
    persistence::Prefs::Save();
}

}  // namespace ui::sound
