#pragma once
// Faults a test can force in development mode, to see that the game keeps a bug report
// that replays to them: `set dev.crash abort` (the game aborts), `segv` (a segmentation
// fault signal), `throw` (an exception that nothing in the frame catches).
namespace engine {
class StateDump;
}

namespace flow {

/// Adds the setter "dev.crash" to `dump`.
void AddDevFaults(engine::StateDump& dump);

}  // namespace flow
