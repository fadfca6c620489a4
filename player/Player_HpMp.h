#pragma once
// The HP or MP bar of the HUD: an object named "Hp" shows HP, any other MP. Its second child
// holds the bar, its third the "value/maximum" text; both are refreshed every frame.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "engine/content/Link.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace player {

class Player_HpMp : public engine::ComponentOf<Player_HpMp> {
public:
    /// JSON (all optional): "bar", "text" (child names used instead of the child
    /// positions), "show" ("Hp" or "Mp", instead of the object's name).
    void Load(const engine::ContentReader& reader) override;
    /// Finds the bar (second child) and the text (third child).
    void Awake() override;
    /// Bar maximum and value, and the text, e.g. "120/200".
    void Update() override;

    engine::Ref<engine::ui::Slider> playerSlider;
    engine::Link<engine::ui::Text> hpText;
    /// A plain filled image used as the bar when there is no slider.
    engine::Ref<engine::ui::Image> fillImage;

private:
    engine::Link<> bar_;
    std::string show_;
};

}  // namespace player
