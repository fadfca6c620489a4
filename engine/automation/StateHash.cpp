/*
 * Turns a state dump into FNV-1a hashes of its compact JSON text. Both ways of hashing first drop
 * the hash's own section and the excluded paths. `Of` then hashes the text in one go, while
 * `Checkpoint` feeds the same bytes in pieces to get a hash per section as well. The two must stay
 * byte for byte alike, or a checkpoint would disagree with the installed section.
 */
#include "engine/automation/StateHash.h"

#include <cstdio>
#include <set>
#include <utility>

#include "engine/automation/StateDump.h"

namespace engine {

namespace state_hash {

// Removes the member at the dotted `path` ("record.loginTime") when it exists.
void Erase(nlohmann::json& root, const std::string& path) {
    nlohmann::json* node = &root;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Only objects are entered, so a path that leads through an array or a plain value removes
        // nothing.
        if (!node->is_object()) return;
        auto it = node->find(key);
        if (it == node->end()) return;
        if (dot == std::string::npos) {
            node->erase(it);
            return;
        }
        node = &*it;
        start = dot + 1;
    }
}

// Bytes that aren't valid UTF-8 are replaced instead of making `dump` throw, so a bad text can't
// stop the hash.
std::string Canonical(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Carries on from `h`, so feeding "a" and then "b" equals feeding "ab". The unsigned char keeps
// bytes above 127 from being sign-extended into the upper bits.
void Feed(std::uint64_t& h, std::string_view bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= kFnvPrime;
    }
}

}  // namespace state_hash


StateCheckpoint StateHash::Checkpoint(const StateDump& dump) {
    const std::vector<std::string>& excluded = dump.hashExcluded();
    std::set<std::string> skip{kSection};
    for (const std::string& e : excluded)
        if (e.find('.') == std::string::npos) skip.insert(e);
    // Dotted paths need their section built first, so the full list goes along for removal
    // afterwards.
    return Checkpoint(dump.BuildWithout(skip), excluded);
}

StateCheckpoint StateHash::Checkpoint(nlohmann::json state, const std::vector<std::string>& excluded) {
    state_hash::Erase(state, kSection);
    for (const std::string& path : excluded) state_hash::Erase(state, path);
    // The whole dump's canonical text is "{", the members in key order as "name":text with
    // commas between, and "}": hashed piece by piece, each section's text is made once.
    StateCheckpoint out;
    std::uint64_t whole = state_hash::kFnvOffset;
    state_hash::Feed(whole, "{");
    bool first = true;
    for (const auto& [name, value] : state.items()) {
        const std::string text = state_hash::Canonical(value);
        if (!first) state_hash::Feed(whole, ",");
        first = false;
        // Passing the name through the JSON writer gives it the same quotes and escapes as in the
        // whole text.
        state_hash::Feed(whole, state_hash::Canonical(nlohmann::json(name)));
        state_hash::Feed(whole, ":");
        state_hash::Feed(whole, text);
        out.sections[name] = static_cast<std::uint32_t>(Fnv1a64(text));
    }
    state_hash::Feed(whole, "}");
    out.hash = whole;
    return out;
}

void StateHash::Install(StateDump& dump, std::vector<std::string> excluded) {
    // This copy must be taken before the capture below moves `excluded` away.
    dump.SetHashExcluded(excluded);
    dump.AddSection(kSection, [&dump, excluded = std::move(excluded)] {
        // Whole sections left out are not even built; the hash itself never is.
        std::set<std::string> skip{kSection};
        for (const std::string& e : excluded)
            if (e.find('.') == std::string::npos) skip.insert(e);
        return nlohmann::json(Of(dump.BuildWithout(skip), excluded));
    });
}

std::string StateHash::Of(nlohmann::json state, const std::vector<std::string>& excluded) {
    state_hash::Erase(state, kSection);
    for (const std::string& path : excluded) state_hash::Erase(state, path);
    // Objects keep their keys sorted, so the compact text is canonical.
    return Hex(Fnv1a64(state_hash::Canonical(state)));
}

std::uint64_t StateHash::Fnv1a64(std::string_view bytes) {
    std::uint64_t h = state_hash::kFnvOffset;
    state_hash::Feed(h, bytes);
    return h;
}

std::string StateHash::Hex(std::uint64_t value) {
    // Sixteen digits and the terminator; 255 becomes "00000000000000ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace engine
