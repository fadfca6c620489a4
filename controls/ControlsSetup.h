#pragma once
// Registration of controls/ with a fresh engine: the component types for content files
// ("SkillManager", "Skill", "EffectSpawner", "Effect", the buttons, the skill panel and the
// auto potion), the skills' pictures (art/skills), the dump sections of ControlsStateDump,
// and the skill manager as the one who tells the character's movement that a cast holds it.
namespace engine {
class Engine;
}

namespace controls {

/// Registers the controls' component types, pictures and dump sections with `engine`.
void RegisterControls(engine::Engine& engine);

}  // namespace controls
