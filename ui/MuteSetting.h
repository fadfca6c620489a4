#pragma once
// The two sound switches ("bmute" for music, "smute" for effects) as the store keeps
// them: device-wide ints, 0 on and 1 muted, a missing key reading 0.
#include <cstdint>

namespace ui::sound {

/// Reads and writes one mute flag in the preference store.
class MuteSetting {
public:
    /// The stored value of `key` (0 when missing).
    static std::int32_t Read(const char* key);
    /// Stores `value` under `key` and commits it at once, so the player's choice survives
    /// however the game ends. While the cloud copy has switched saves off (the local store
    /// has just been erased) nothing is written.
    static void Write(const char* key, std::int32_t value);
};

}  // namespace ui::sound
