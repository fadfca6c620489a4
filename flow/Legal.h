#pragma once
// The consent step of a new device: the panel it sits on shows two consent toggles, and
// the agree control appears once both are on (it stays once shown). Agreeing hides the
// panel and opens the boy/girl choice.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace flow {

class Legal : public engine::ComponentOf<Legal> {
public:
    /// JSON links: "toggle" [the two consent toggles], "button" (the agree control) and
    /// "characterPanel" (the character-choice panel).
    void Load(const engine::ContentReader& reader) override;
    /// Hides the agree control and listens to it.
    void Awake() override;
    /// The consent watch: shows the agree control once both toggles are on.
    void Update() override;

    /// The agree control was pressed: consent panel hidden, character choice shown.
    void click();

    std::array<engine::Link<engine::ui::Toggle>, 2> toggle;
    engine::Link<engine::ui::Button> button;
    engine::Link<> characterPanel;
};

}  // namespace flow
