#pragma once
// A text the player sees, in both of the game's languages.
#include <string>

#include "core/PlayerLanguage.h"

namespace core {

/// A Korean and English pair; Get() gives the one for the running engine's language.
struct LocalText {
    std::string ko;
    std::string en;

    /// The text in the running engine's language (English with no engine).
    const std::string& Get() const { return PlayerLanguage::Pick(ko, en); }
    /// The text in a given language.
    const std::string& Get(engine::SystemLanguage language) const {
        return language == engine::SystemLanguage::Korean ? ko : en;
    }
    bool operator==(const LocalText&) const = default;
};

}  // namespace core
