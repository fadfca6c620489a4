#include "controls/ActionKeys.h"

#include <algorithm>
#include <iterator>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "ui/ActionBinding.h"

namespace controls {

void ActionKeys::Awake() {
    const core::Bindings& table = core::Bindings::Current();
    generation_ = table.generation();
    buttons_.clear();
    // Hidden buttons too: the page not shown takes its keys when it comes up.
    for (const ui::ActionBinding* binding : gameObject().GetComponentsInChildren<ui::ActionBinding>(true)) {
        const std::optional<core::Action> action = table.Named(binding->action);
        if (!action || std::find(std::begin(kActions), std::end(kActions), *action) == std::end(kActions)) continue;
        auto* button = binding->GetComponent<engine::ui::Button>();
        if (!button) continue;
        const core::Binding& b = table.Of(*action);
        button->shortcut = b.keys.empty() ? engine::Key::Unknown : b.keys.front();
        buttons_.emplace_back(*action, button);
    }
}

void ActionKeys::Update() {
    engine::Engine& e = engine::Engine::Current();
    const engine::Input& input = e.input();
    if (core::Bindings::Current().generation() != generation_) Awake();
    // A panel that holds the d-pad, or an overlay that holds every button, takes it first.
    // The overlay is asked only once a button is down: finding it lays the interface out.
    if (e.events().directionsCaptured()) return;
    const core::Bindings& table = core::Bindings::Current();
    bool overlayAsked = false;
    for (const auto& [action, ref] : buttons_) {
        const std::optional<engine::GamepadButton> pressed = table.PressedButton(action, input);
        if (!pressed) continue;
        if (!overlayAsked) {
            if (e.events().inputBlocked()) return;
            overlayAsked = true;
        }
        if (e.events().GamepadButtonUsed(*pressed)) continue;
        // Only the buttons shown take the press (one page of skills at a time).
        engine::ui::Button* button = ref.Get();
        if (button && button->gameObject().activeInHierarchy()) {
            button->FlashPressed();
            button->Click();
        }
    }
}

}  // namespace controls
