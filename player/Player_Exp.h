#pragma once
// The experience bar of the HUD: its second child holds the bar and, when the object has
// exactly three children, its third the "EXP 12.50%" text. Refreshed every 0.1 s.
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

class Player_Exp : public engine::ComponentOf<Player_Exp> {
public:
    /// Seconds between two refreshes (the first comes one period after start).
    static constexpr float kPeriod = 0.1f;
    /// Text shown at the top level, where there is no next requirement.
    static constexpr const char* kTopLevelText = "EXP MAX";

    /// JSON (all optional): "bar", "text" (child names used instead of the child
    /// positions).
    void Load(const engine::ContentReader& reader) override;
    /// Finds the bar and the text.
    void Awake() override;
    /// Counts down to the next refresh.
    void Update() override;
    /// Bar maximum `exp_Max`, value `Exp`, and the percentage text.
    void Refresh();

    engine::Ref<engine::ui::Slider> playerExp;
    engine::Link<engine::ui::Text> expText;
    /// A plain filled image used as the bar when there is no slider.
    engine::Ref<engine::ui::Image> fillImage;

private:
    engine::Link<> bar_;
    float timer_ = 0.0f;
};

}  // namespace player
