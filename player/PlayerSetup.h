#pragma once
// Registration of player/ with a fresh engine: the character's components for content files
// ("Player", "Player_Body", "Player_Move", "JoyStick", ...), the drawn boy and girl, the
// "player" dump section and the status bar's readers of the character's values.
namespace engine {
class Engine;
}

namespace player {

/// Registers the character's component types, pictures and dump section with `engine`.
void RegisterPlayer(engine::Engine& engine);

}  // namespace player
