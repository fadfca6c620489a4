#pragma once
// Texts by language. Every text the player sees exists in Korean and English; the Korean
// one is shown when the running engine's system language is Korean. The language is
// chosen once at start-up from --lang or the environment (ChooseLanguage) and handed to
// the engine; everything after that reads it from the engine.
#include <functional>
#include <optional>
#include <string>

#include "engine/Application.h"

namespace core {

/// Outcome of choosing the language: the language, or an error for the command line.
struct LanguageChoice {
    engine::SystemLanguage language = engine::SystemLanguage::English;
    /// Empty when the choice succeeded; otherwise a sentence naming the bad value.
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Reads an environment variable by name; null when it is not set.
using EnvironmentGetter = std::function<const char*(const char*)>;

/// Chooses the language. `override` (the value of --lang) wins: "ko" or "en", anything
/// else is an error. Without it, the first of LANGUAGE, LC_ALL, LC_MESSAGES, LANG that is
/// set and not empty decides (LANGUAGE may be a colon list: its first non-empty entry
/// counts): Korean when it names the language code "ko" ("ko", "ko_KR.UTF-8", "ko.UTF-8",
/// "ko@x"; not "kok", another language), else English. English when none is set.
LanguageChoice ChooseLanguage(std::optional<std::string> override, const EnvironmentGetter& getenv);

/// Picks between the Korean and the English text of a pair by the running engine's language.
class PlayerLanguage {
public:
    /// True when the running engine's system language is Korean (false with no engine).
    static bool IsKorean();
    /// The Korean or the English text. Returns one of its arguments: keep them alive.
    static const std::string& Pick(const std::string& ko, const std::string& en);
    /// Same for text literals.
    static const char* Pick(const char* ko, const char* en);
    // A temporary argument would dangle behind the returned reference.
    static const std::string& Pick(std::string&&, std::string&&) = delete;
    static const std::string& Pick(const std::string&, std::string&&) = delete;
    static const std::string& Pick(std::string&&, const std::string&) = delete;
};

}  // namespace core
