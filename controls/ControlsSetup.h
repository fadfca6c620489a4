#pragma once
// Registration of controls/ with a fresh engine: the skills' component types for content
// files ("SkillManager", "Skill", "EffectSpawner", "Effect"), and the skill manager as the
// one who tells the character's movement that a cast holds it.
namespace engine {
class Engine;
}

namespace controls {

/// Registers the controls' component types with `engine`.
void RegisterControls(engine::Engine& engine);

}  // namespace controls
