#pragma once
// Puts the controls table (core::Bindings) on the action buttons below its object: the nine
// skill buttons, the page switch, both potions and the auto potion, each found by the
// ui::ActionBinding on it (which also writes its key hint). Each button gets its first key
// as its keyboard shortcut (pressed through the interface, so an open panel takes the key
// first), and the gamepad layer presses the shown buttons on the d-pad and North, or the
// page switch and the potions with East held, while no panel holds the d-pad. A rebinding
// takes effect at the next frame.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/Bindings.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Button;
}

namespace controls {

class ActionKeys : public engine::ComponentOf<ActionKeys> {
public:
    /// The actions whose buttons this puts keys on.
    static constexpr core::Action kActions[] = {
        core::Action::Skill1,   core::Action::Skill2,   core::Action::Skill3,
        core::Action::Skill4,   core::Action::Skill5,   core::Action::SkillPage,
        core::Action::HpPotion, core::Action::MpPotion, core::Action::AutoPotion};

    /// Sets the shortcuts.
    void Awake() override;
    /// The gamepad layer (and the shortcuts again after a rebinding).
    void Update() override;

private:
    std::vector<std::pair<core::Action, engine::Ref<engine::ui::Button>>> buttons_;
    std::uint64_t generation_ = 0;
};

}  // namespace controls
