#pragma once
// The "player" section of the automation state dump: where the character stands, which way
// it faces, whether its physics runs, its look and the flags the scene transition resets
// (null while there is no character).
namespace engine {
class StateDump;
}

namespace player {

/// Adds the "player" section to `dump`.
void AddPlayerSections(engine::StateDump& dump);

}  // namespace player
