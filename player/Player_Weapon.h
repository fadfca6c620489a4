#pragma once
// The sword picture on the character: every frame it shows the icon of the worn weapon,
// or nothing while no weapon is worn.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace player {

class Player_Weapon : public engine::ComponentOf<Player_Weapon> {
public:
    /// Takes the object's sprite renderer.
    void Start() override;
    void Update() override;

    engine::Ref<engine::SpriteRenderer> sprite;  ///< the sword's picture
};

}  // namespace player
