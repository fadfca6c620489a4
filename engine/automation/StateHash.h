#pragma once
// The golden state hash: one short text that changes whenever anything the state dump shows
// changes. A scripted run that ends on `expect stateHash == "..."` therefore catches any
// loss of determinism (a draw outside the seeded generator, an order that depends on
// addresses, a float computed differently) as well as every change to the simulation. It
// is the FNV-1a 64-bit hash of the canonical JSON text of every other section: keys in
// sorted order, no spaces, numbers as the JSON writer prints them. Parts that depend on the
// machine rather than the run (wall-clock stamps, folders) are left out by the game.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class StateDump;

/// The state at one moment of a play as a record keeps it: the state hash, and a short
/// hash of each section, so that a replay that parts from its record can name where.
struct StateCheckpoint {
    std::uint64_t hash = 0;
    /// Low 32 bits of the FNV-1a hash of each section's canonical text.
    std::map<std::string, std::uint32_t> sections;
};

class StateHash {
public:
    /// Name of the section the hash is shown under.
    static constexpr const char* kSection = "stateHash";

    /// Adds the "stateHash" section to `dump`. `excluded` lists what is left out: a section
    /// name ("time"), or a dotted path to one member of an object ("record.loginTime").
    /// `dump` must outlive the section (it is the engine's own service).
    static void Install(StateDump& dump, std::vector<std::string> excluded);

    /// The hash of `state` (a whole dump) after removing `excluded`, as 16 hex digits.
    static std::string Of(nlohmann::json state, const std::vector<std::string>& excluded);
    /// The checkpoint of `dump` now, leaving out what Install was given; its `hash` is the
    /// value the "stateHash" section shows. Nothing is left out before Install.
    static StateCheckpoint Checkpoint(const StateDump& dump);
    /// The checkpoint of `state`, a whole dump, after removing this section and `excluded`.
    static StateCheckpoint Checkpoint(nlohmann::json state, const std::vector<std::string>& excluded);

    /// FNV-1a, 64 bits.
    static std::uint64_t Fnv1a64(std::string_view bytes);
    /// `value` as 16 lower-case hex digits.
    static std::string Hex(std::uint64_t value);
};

}  // namespace engine
