#pragma once
// The consent step of a new device: the panel it sits on shows two consent toggles, and
// the agree control appears once both are on (it stays once shown). Agreeing hides the
// panel and opens the boy/girl choice.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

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
    /// JSON: "toggle" [two toggle objects], "button" (the agree control) and
    /// "characterPanel" (the character-choice panel), as object names or paths.
    void Load(const engine::ContentReader& reader) override;
    /// Finds its objects, hides the agree control and listens to it.
    void Awake() override;
    /// The consent watch: shows the agree control once both toggles are on.
    void Update() override;
    void OnDestroy() override;

    /// The agree control was pressed: consent panel hidden, character choice shown.
    void click();

    std::array<engine::Ref<engine::ui::Toggle>, 2> toggle;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> characterPanel;

private:
    std::array<std::string, 2> toggleNames_;
    std::string buttonName_, characterPanelName_;
    int listener_ = 0;
};

}  // namespace flow
