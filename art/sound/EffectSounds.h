#pragma once
// The fifteen single effects of the sound player, one per clip field of `Sfx`, each named
// like its field ("enchanting", "enchantSuccess", ... "skill").
#include <array>
#include <string_view>

#include "engine/assets/Image.h"

namespace art {

/// Renders the single effects.
class EffectSounds {
public:
    /// The field names, in the order of the sound player's fields.
    static constexpr std::array<std::string_view, 15> kNames = {
        "enchanting", "enchantSuccess", "enchantFail", "teleport", "portal", "block",  "ok",    "weapon",
        "lvUp",       "dash",           "jump",        "attack",   "eat",    "potion", "skill",
    };

    /// The effect named `name` (one of kNames); empty for any other name.
    static engine::Sound Render(std::string_view name);
};

}  // namespace art
