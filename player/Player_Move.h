#pragma once
// The character's movement requests and the sword's hit box. For now it holds the stick
// requests the joystick clears and the `weapon` object the scene transition hides; the
// walking, jumping, dashing and swinging come with the movement stage.
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace player {

class Player_Move : public engine::ComponentOf<Player_Move>, public core::Singleton<Player_Move> {
public:
    /// JSON: "weapon" (path of the hit box object below the character, "Weapon" by default).
    void Load(const engine::ContentReader& reader) override;
    /// Finds the weapon object.
    void Awake() override;

    std::int32_t leftRight = 0;  ///< stick direction: -1 left, 0 none, 1 right
    std::int32_t upDown = 0;     ///< 1 = a jump has been requested
    bool up = false;             ///< the stick is held upward
    bool attack = false;         ///< an attack has been requested or is in progress
    /// The sword's hit box, active only in the hit window.
    engine::Ref<engine::GameObject> weapon;

private:
    std::string weaponPath_ = "Weapon";
};

}  // namespace player
