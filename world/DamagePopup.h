#pragma once
// A floating damage number: made from one of the four templates of GameAssets, it rises,
// slows down, and after 0.55 s fades out and removes its whole copy.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace world {

class DamagePopup : public engine::ComponentOf<DamagePopup> {
public:
    /// Seconds a number stays fully visible.
    static constexpr float DISAPPEAR_TIMER_MAX = 0.55f;
    /// Colour of a blocked or avoided hit.
    static constexpr engine::Color kBlockColor = engine::Color::Bytes(53, 182, 255, 255);

    /// Shows `damageAmount` at `position` (world units) with `kind` 0 normal, 1 critical,
    /// 2 deadly; an amount of 0 shows the block template. Returns the copy's DamagePopup, or
    /// null (another kind, or no GameAssets in the scene).
    static DamagePopup* Create(engine::Vec2 position, std::int64_t damageAmount, int kind);

    /// Takes the text's own colour as the base the popup colour tints.
    void Awake() override;
    /// Rise, slow-down and fade.
    void FixedUpdate() override;

    /// Writes the amount (or keeps the template's text for 0) and starts the timers.
    void Setup(std::int64_t damageAmount);

    std::string text;
    float disappearTimer = 0.0f;  ///< seconds
    engine::Color textColor = engine::Color::White();
    engine::Vec2 moveVector{};  ///< units per second (the third axis is always 0)

    /// Drawing order of the newest popup (shared by all popups of the run).
    static int& sortingOrder();

private:
    void Apply();
    engine::Color base_ = engine::Color::White();
};

}  // namespace world
