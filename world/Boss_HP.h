#pragma once
// The screen's boss HP bar: hidden until a boss appears, its slider (second child) shows
// the boss's HP share.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Slider;
}

namespace world {

class Boss_HP : public engine::ComponentOf<Boss_HP> {
public:
    /// Takes the slider.
    void Awake() override;
    /// The bar of the running scene, shown or hidden, or null.
    static Boss_HP* Find();
    /// Shows or hides the bar.
    void Show(bool shown);
    /// Sets the bar to `share` (0 to 1).
    void SetValue(float share);

    engine::Ref<engine::ui::Slider> slider;
};

}  // namespace world
