/*
 * Checks how the game picks between Korean and English, first from an override and the
 * environment, then from the engine that is running. The choice is a plain function given its own
 * look-up of variables, so the real environment plays no part. The texts then follow the language
 * in the engine's options and fall back to English when there is no engine.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "core/LocalText.h"
#include "core/PlayerLanguage.h"
#include "engine/Engine.h"

using engine::SystemLanguage;

namespace {
constexpr auto Ko = SystemLanguage::Korean;
constexpr auto En = SystemLanguage::English;

struct Case {
    std::optional<std::string> override;
    std::map<std::string, std::string> env;
    SystemLanguage want;
    bool ok = true;
};
}  // namespace

TEST(ChooseLanguage, OverrideThenFirstSetVariable) {
    // The variables are tried in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, and the first with
    // a value decides, even if a later one says Korean. LANGUAGE is a list split at colons whose
    // first entry that is not empty counts, so ":ko_KR" gives Korean and ":" passes on to LC_ALL.
    // An override must be exactly "ko" or "en"; others give English and an error.
    const Case cases[] = {
        {std::nullopt, {}, En},
        {std::nullopt, {{"LANG", "ko_KR.UTF-8"}}, Ko},
        {std::nullopt, {{"LANG", "en_US.UTF-8"}}, En},
        {std::nullopt, {{"LANG", "C"}}, En},
        {std::nullopt, {{"LANG", "ko"}}, Ko},
        {std::nullopt, {{"LANG", "kok_IN"}}, En},  // Konkani, not Korean
        {std::nullopt, {{"LANGUAGE", "ko:en"}, {"LANG", "en_US"}}, Ko},
        {std::nullopt, {{"LANGUAGE", "en:ko"}, {"LANG", "ko_KR"}}, En},
        {std::nullopt, {{"LANGUAGE", ":ko_KR"}}, Ko},
        {std::nullopt, {{"LANGUAGE", ""}, {"LC_ALL", "ko_KR.UTF-8"}}, Ko},
        {std::nullopt, {{"LANGUAGE", ":"}, {"LC_ALL", "ko_KR.UTF-8"}}, Ko},
        {std::nullopt, {{"LC_ALL", "en_GB"}, {"LC_MESSAGES", "ko_KR"}, {"LANG", "ko_KR"}}, En},
        {std::nullopt, {{"LC_MESSAGES", "ko_KR@euro"}, {"LANG", "en_US"}}, Ko},
        {"en", {{"LANG", "ko_KR.UTF-8"}}, En},
        {"ko", {}, Ko},
        {"fr", {{"LANG", "ko_KR"}}, En, false},
        {"", {}, En, false},
        {"KO", {}, En, false},
    };
    for (const Case& c : cases) {
        // Answers as the C getenv does, with null for an unset variable. The pointer leads into
        // the row's own map, which outlives the call.
        auto getenv = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        const core::LanguageChoice choice = core::ChooseLanguage(c.override, getenv);
        const std::string label = c.override.value_or("(none)") + " / " + std::to_string(c.env.size()) + " vars";
        EXPECT_EQ(choice.ok(), c.ok) << label;
        EXPECT_EQ(choice.language, c.want) << label;
        if (!c.ok) {
            EXPECT_NE(choice.error.find("\"" + *c.override + "\""), std::string::npos) << choice.error;
        }
    }
    EXPECT_EQ(core::ChooseLanguage(std::nullopt, nullptr).language, En) << "no environment at all";
}

TEST(LanguagePick, FollowsTheRunningEngine) {
    const core::LocalText text{"남은시간", "TimeLeft"};
    EXPECT_EQ(text.Get(), "TimeLeft") << "English with no engine";
    for (SystemLanguage language : {Ko, En}) {
        // The engine lives for one turn of the loop, so each language is read from an engine of
        // its own.
        engine::EngineOptions options;
        options.language = language;
        engine::Engine running(options);
        const bool korean = language == Ko;
        EXPECT_EQ(core::PlayerLanguage::IsKorean(), korean);
        EXPECT_EQ(text.Get(), korean ? "남은시간" : "TimeLeft");
        EXPECT_STREQ(core::PlayerLanguage::Pick("종류: ", "Type: "), korean ? "종류: " : "Type: ");
        // Comparing addresses shows that Pick hands back one of its two arguments and not a copy,
        // so the arguments must outlive the result.
        EXPECT_EQ(&core::PlayerLanguage::Pick(text.ko, text.en), korean ? &text.ko : &text.en);
    }
}
