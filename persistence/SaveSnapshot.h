#pragma once
// The starting save of a play record: every value of the store in clear (so a replay can
// start from it on any machine, with a store and key of its own), never the device key,
// and never a value that is a secret (a session token, a password: keys whose names say
// so). Written as JSON, one [key, type, value] triple a value: "i" whole numbers, "f"
// floats by their bit pattern in hex (so a replay reads exactly the value stored), "s" texts.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/PreferenceStore.h"

namespace persistence {

class SaveSnapshot {
public:
    /// Every value of `store` but the secrets.
    static nlohmann::json Take(platform::PreferenceStore& store);
    /// Writes `snapshot` into `store` (a new, empty one) and commits it. False, with `error`,
    /// for a snapshot that is not one (nothing is committed then).
    static bool Restore(const nlohmann::json& snapshot, platform::PreferenceStore& store, std::string& error);
    /// True for a key whose value is a secret and never leaves the store: its name holds
    /// "token", "password", "secret", "session" or "credential" (any case). Keys that will
    /// hold such values are named so.
    static bool IsSecret(std::string_view key);
};

}  // namespace persistence
