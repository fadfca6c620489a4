#pragma once
// The small HP bar above an ordinary monster (its third child): drawn with world sprites
// so it follows the monster, hidden until the monster survives a hit, never mirrored.
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace world {

class Monster_Body;

class Monster_Hp : public engine::ComponentOf<Monster_Hp> {
public:
    /// Width of the bar in world units (before the monster's scale is undone).
    static constexpr float kWidth = 0.9f;

    /// Fills the level label.
    void Awake() override;
    /// Undoes the monster's scale, hides the bar and starts the refresh.
    void Start() override;
    /// Keeps the bar unmirrored while it shows.
    void Update() override;

    /// Restarts the refresh (after a respawn).
    void Reborn();
    /// Sets the fill to `value` of `maxValue`.
    void HpBar(double value, double maxValue);
    /// Undoes the monster's facing.
    void Scale();

    engine::Ref<engine::GameObject> monsterHpBarPanel;  ///< the drawn bar (first child)
    engine::Ref<engine::GameObject> monsterHp;          ///< the fill (second child of the panel)
    engine::Ref<Monster_Body> monster_Body;
    float localScale = 1.0f;

private:
    engine::Task Refresh();
    engine::CoroutineHandle refresh_;
};

}  // namespace world
