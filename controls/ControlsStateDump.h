#pragma once
// The state dump sections of the controls: "controller" (the action buttons and potion
// buttons), "skills" (the templates' figures for the character now, the copies in flight,
// the hit effects), "skillPanel" and "autoPotion". Each is null outside the game screen.
namespace engine {
class StateDump;
}

namespace controls {

void AddControlsSections(engine::StateDump& dump);

}  // namespace controls
