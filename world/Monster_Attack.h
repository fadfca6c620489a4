#pragma once
// A boss attack object: its hit box (the box collider of its child, or its own) is open
// from 0.6 to 0.7 of its animation; it removes itself once the animation played through.
#include <cstdint>

#include "engine/Component.h"

namespace engine {
class BoxCollider2D;
}

namespace world {

class Monster_Attack : public engine::ComponentOf<Monster_Attack> {
public:
    /// JSON: "attack".
    void Load(const engine::ContentReader& reader) override;
    /// Plays the attack's sound and closes the hit box.
    void Awake() override;
    /// The hit-box window.
    void Update() override;

    /// Damage value of the move (the boss's attack).
    std::int32_t attack = 0;

private:
    engine::BoxCollider2D* Box() const;
};

}  // namespace world
