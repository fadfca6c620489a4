#pragma once
// Registration of controls/ with a fresh engine: the skills' component types for content
// files ("SkillManager", "Skill", "EffectSpawner", "Effect"), the skills' pictures
// (art/skills), and the skill manager as the one who tells the character's movement that a
// cast holds it.
namespace engine {
class Engine;
}

namespace controls {

/// Registers the controls' component types and pictures with `engine`.
void RegisterControls(engine::Engine& engine);

}  // namespace controls
