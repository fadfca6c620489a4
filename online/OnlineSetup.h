#pragma once
// Registration of online/ with a fresh engine: "TimeServer" (the network clock), "SystemCheck"
// (the network gate), the start chain ("FireController", "FirePlay", "FireDatabase",
// "FireMessage", "CloudSystem", "SignInPanel") and "SignOutButton" for content files, and the
// dump sections "clock" (with its development setters), "network" (the gate: open, panel
// shown; null where there is none), "chain" (the start chain) and "account".
namespace engine {
class Engine;
}

namespace online {

/// Registers the online services' component types and dump sections with `engine`.
void RegisterOnline(engine::Engine& engine);

}  // namespace online
