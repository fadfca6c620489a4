#pragma once
// The state-dump sections of sign-in: "chain" (the start chain on the title: its flags, the
// signed-in name and id, the panels shown and their lines) and "account" (who the game
// plays as). Neither ever holds a code, a session or a password.
namespace engine {
class StateDump;
}

namespace online {

void AddChainSections(engine::StateDump& dump);

}  // namespace online
