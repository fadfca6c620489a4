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
    /// Bars of monsters standing together would interleave their back, fill and label; each
    /// bar takes the next of this many drawing layers, three orders apart, so one bar lies
    /// whole over the other.
    static constexpr int kBarLayers = 16;

    /// Fills the level label.
    void Awake() override;
    /// Undoes the monster's scale, takes a drawing layer, hides the bar and starts the refresh.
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
    /// Raises the orders of the panel's pictures and label by this bar's layer.
    void TakeLayer();
    engine::CoroutineHandle refresh_;
};

}  // namespace world
