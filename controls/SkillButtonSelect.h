#pragma once
// One of the skill panel's nine assignment buttons: it stands for action button `id` and
// shows the icon of the skill sitting there. Tapped, it waits for the skill to place.
#include <cstdint>

#include "engine/Component.h"

namespace controls {

class SkillButtonSelect : public engine::ComponentOf<SkillButtonSelect> {
public:
    /// JSON: "id" (1 to 9).
    void Load(const engine::ContentReader& reader) override;
    /// Binds the tap of the button on its object.
    void Awake() override;
    /// Shows the icon of the skill on action button `id`.
    void Update() override;

    /// Makes this the button the next tapped skill goes to.
    void Click();

    /// The action button this stands for, 1 to 9.
    std::int32_t id = 1;
};

}  // namespace controls
