/*
 * Turns a preference store into a JSON array of typed triples and back. Take walks the store's
 * dump, drops the keys that IsSecret matches and tags each remaining value by its variant type.
 * Restore checks the shape of the whole array first and only then sets the values and saves.
 * Floats pass through FloatBits and BitsFloat as eight hex digits, so the two must agree on that
 * width.
 */
#include "persistence/SaveSnapshot.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace persistence {
namespace {

constexpr std::array<std::string_view, 5> kSecretWords{"token", "password", "secret", "session", "credential"};

std::string FloatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char text[12];
    // Padding to eight digits keeps leading zeros, which BitsFloat insists on; 1.0f becomes
    // "3f800000".
    std::snprintf(text, sizeof text, "%08x", bits);
    return text;
}

bool BitsFloat(const std::string& text, float& value) {
    std::uint32_t bits = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
    // from_chars stops quietly at the first character that is not hex, so the end pointer is
    // checked too; "3f80" parses in full but fails on its length.
    if (ec != std::errc() || end != text.data() + text.size() || text.size() != 8) return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

}  // namespace

bool SaveSnapshot::IsSecret(std::string_view key) {
    std::string lower(key);
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A match anywhere in the name counts, so a key such as "TokenCount" is held back too.
    for (std::string_view word : kSecretWords)
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

nlohmann::json SaveSnapshot::Take(platform::PreferenceStore& store) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [key, value] : store.Dump()) {
        if (IsSecret(key)) continue;
        if (const auto* i = std::get_if<std::int32_t>(&value)) out.push_back({key, "i", *i});
        else if (const auto* f = std::get_if<float>(&value)) out.push_back({key, "f", FloatBits(*f)});
        else out.push_back({key, "s", std::get<std::string>(value)});
    }
    return out;
}

bool SaveSnapshot::Restore(const nlohmann::json& snapshot, platform::PreferenceStore& store, std::string& error) {
    if (!snapshot.is_array()) {
        error = "the starting save is not a list of values";
        return false;
    }
    // Checked whole before anything is written.
    for (std::size_t n = 0; n < snapshot.size(); ++n) {
        const nlohmann::json& e = snapshot[n];
        const bool shaped = e.is_array() && e.size() == 3 && e[0].is_string() && e[1].is_string();
        const std::string type = shaped ? e[1].get<std::string>() : "";
        float ignored = 0.0f;
        const bool valid = shaped && ((type == "i" && e[2].is_number_integer() &&
                                       e[2].get<std::int64_t>() >= INT32_MIN && e[2].get<std::int64_t>() <= INT32_MAX) ||
                                      (type == "f" && e[2].is_string() && BitsFloat(e[2].get<std::string>(), ignored)) ||
                                      (type == "s" && e[2].is_string()));
        if (!valid) {
            error = "value " + std::to_string(n) + " of the starting save is not [key, \"i\"|\"f\"|\"s\", value]";
            return false;
        }
    }
    for (const nlohmann::json& e : snapshot) {
        const std::string key = e[0].get<std::string>();
        const std::string type = e[1].get<std::string>();
        if (type == "i") {
            store.SetInt(key, static_cast<std::int32_t>(e[2].get<std::int64_t>()));
        } else if (type == "f") {
            float value = 0.0f;
            // The result can be ignored because the first loop has already parsed this same text.
            BitsFloat(e[2].get<std::string>(), value);
            store.SetFloat(key, value);
        } else {
            store.SetString(key, e[2].get<std::string>());
        }
    }
    // The setters have run by now, so a false return below, unlike one from the checks, comes
    // after the store was changed.
    store.Save();
    if (store.saveFailure()) {
        error = "the replay's save cannot be written: " + store.saveFailure()->message;
        return false;
    }
    return true;
}

}  // namespace persistence
