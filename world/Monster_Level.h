#pragma once
// A level label: "Lv." and the level of the monster it belongs to.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class WorldText;
}

namespace world {

class Monster_Level : public engine::ComponentOf<Monster_Level> {
public:
    void Start() override;
    /// The label's text ("Lv.12").
    engine::Ref<engine::WorldText> text;
};

}  // namespace world
