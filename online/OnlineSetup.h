#pragma once
// Registration of online/ with a fresh engine: "TimeServer" (the network clock) and
// "SystemCheck" (the network gate) for content files, and the dump sections "clock" (with its
// development setters) and "network" (the gate: open, panel shown; null where there is none).
namespace engine {
class Engine;
}

namespace online {

/// Registers the online services' component types and dump sections with `engine`.
void RegisterOnline(engine::Engine& engine);

}  // namespace online
