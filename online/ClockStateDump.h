#pragma once
// The network clock in the automation state dump ("clock": the time read, whether it is
// trusted, the failure count and the server in use) and its development setters, which point
// the clock at other servers, ask again at once, pull or restore the game's own listener, or
// hold the time fixed so that a script can cross midnight.
namespace engine {
class StateDump;
}

namespace online {

/// Adds the "clock" section and the "clock." setters.
void AddClockSection(engine::StateDump& dump);

}  // namespace online
