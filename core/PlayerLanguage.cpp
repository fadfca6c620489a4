/*
 * Turns a --lang value or the locale variables into a language, then picks between text pairs by
 * what the running engine reports. ChooseLanguage touches no engine, as its environment reader is
 * passed in. IsKorean and both Pick overloads ask the engine on each call and cache nothing here.
 */
#include "core/PlayerLanguage.h"

#include <string_view>

#include "engine/Engine.h"

namespace core {
namespace {

/// True for a locale name whose language code is "ko": "ko" alone or followed by a
/// territory, code set or modifier.
bool NamesKorean(std::string_view locale) {
    if (locale.substr(0, 2) != "ko") return false;
    if (locale.size() == 2) return true;
    const char next = locale[2];
    return next == '_' || next == '.' || next == '@' || next == '-';
}

/// The first non-empty entry of a colon-separated list.
std::string_view FirstEntry(std::string_view list) {
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        std::string_view entry = list.substr(0, colon);
        if (!entry.empty()) return entry;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return {};
}

}  // namespace

LanguageChoice ChooseLanguage(std::optional<std::string> override, const EnvironmentGetter& getenv) {
    LanguageChoice choice;
    if (override) {
        if (*override == "ko") {
            choice.language = engine::SystemLanguage::Korean;
        } else if (*override != "en") {
            // The language stays English beside the error, so a caller has to test ok() first.
            choice.error = "unknown language \"" + *override + "\" for --lang (use ko or en)";
        }
        return choice;
    }
    if (!getenv) return choice;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* raw = getenv(name);
        if (!raw || !*raw) continue;
        std::string_view value = std::string_view(name) == "LANGUAGE" ? FirstEntry(raw) : std::string_view(raw);
        // LANGUAGE=":" holds no entry, so the search moves on to LC_ALL.
        if (value.empty()) continue;
        if (NamesKorean(value)) choice.language = engine::SystemLanguage::Korean;
        // The first usable value ends the search even when it is not Korean: LC_ALL=C gives
        // English although LANG is ko_KR.UTF-8.
        return choice;
    }
    return choice;
}

bool PlayerLanguage::IsKorean() {
    return engine::Engine::HasCurrent() && engine::Application::systemLanguage() == engine::SystemLanguage::Korean;
}

const std::string& PlayerLanguage::Pick(const std::string& ko, const std::string& en) { return IsKorean() ? ko : en; }

const char* PlayerLanguage::Pick(const char* ko, const char* en) { return IsKorean() ? ko : en; }

}  // namespace core
