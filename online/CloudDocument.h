#pragma once
// The cloud copy as a document: built from what the preference store holds (never from the
// running game, so only what has been saved travels) and turned back into the store writes
// that apply it. Applying is planned whole before anything is written: a field that cannot
// be applied (an int that is not a whole decimal number, a slot that is not a map, an item
// record that is not one) makes the whole plan refused with the field's name, so a bad
// document never leaves the store half-written.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/PreferenceStore.h"

namespace online {

class CloudDocument {
public:
    /// One store write of a plan: the key and its value (int or text).
    using StoreWrite = std::pair<std::string, platform::PreferenceValue>;
    struct Plan {
        std::vector<StoreWrite> writes;
        /// Why the document cannot be applied (names the field); empty when it can.
        std::string problem;
        bool ok() const { return problem.empty(); }
    };

    /// The document of the account's data in `store`: "timestamp" (a server timestamp), the
    /// account-wide fields, and one "slot_<i>" map for each slot whose stored flag is not 0.
    static nlohmann::json Build(platform::PreferenceStore& store);
    /// The writes that apply `document` over `store` (which is only read, for the item count of
    /// a slot map without "listcount"). Null values write nothing; unknown fields are ignored.
    static Plan Apply(const nlohmann::json& document, platform::PreferenceStore& store);
    /// Runs a plan's writes on `store` (pending until its next Save).
    static void WriteInto(const Plan& plan, platform::PreferenceStore& store);
    /// True when `read` (as stored on the host) holds what `sent` asked for: every field
    /// equal, the timestamp only present.
    static bool SameContent(const nlohmann::json& sent, const nlohmann::json& read);
    /// True when `text` is one stored item record: fifteen whole numbers, each ended by ','.
    static bool IsItemRecord(const std::string& text);
};

}  // namespace online
