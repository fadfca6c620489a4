/*
 * Copies an action's first key and button from the controls table onto a control and its hint, and
 * keeps them current. Apply does the work and records the table generation, device and pad layout
 * it used; Update compares these each frame and calls it again when one has changed.
 */
#include "ui/ActionBinding.h"

#include <algorithm>
#include <cmath>

#include "core/Bindings.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/Log.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ui {

void ActionBinding::Load(const engine::ContentReader& r) {
    action = r.GetString("action", action);
    shortcut = r.GetBool("shortcut", shortcut);
    r.GetLink("hint", hint_);
    // Asks a newly built table, not the current one, whether the name exists.
    if (!core::Bindings().Named(action)) r.Error("no action named \"" + action + "\" in the controls table");
}

void ActionBinding::Apply() {
    const core::Bindings& table = core::Bindings::Current();
    const std::optional<core::Action> named = table.Named(action);
    if (!named) {
        engine::Log::Warning("ActionBinding: no action named \"" + action + "\"");
        return;
    }
    const core::Binding& b = table.Of(*named);
    if (shortcut)
        if (auto* button = GetComponent<engine::ui::Button>()) {
            // An action without a key or button clears the old one, so a removed binding stops
            // answering.
            button->shortcut = b.keys.empty() ? engine::Key::Unknown : b.keys.front();
            button->gamepadButton = b.buttons.empty() ? std::nullopt : std::optional(b.buttons.front());
        }
    // Recorded before the hint is looked at, so a control without a hint is not applied again each
    // frame.
    generation_ = table.generation();
    device_ = Prompts::Now();
    layout_ = Prompts::PadLayout();
    if (!hint_) return;
    hint_->text = Prompts::Label(b, device_, layout_);
    // The hint's box (its parent, when it has one of its own) goes with it.
    engine::GameObject* box = &hint_->gameObject();
    // When the hint sits directly under this object, only the hint is hidden; hiding its parent
    // would hide the control too.
    if (box->parent() && box->parent() != &gameObject()) box = box->parent();
    box->SetActive(!hint_->text.empty());
    // A pad's labels ("B+D↑") are wider than a key's: the box grows to hold them.
    if (box == &hint_->gameObject() || hint_->text.empty()) return;
    if (auto* rect = box->GetComponent<engine::ui::RectTransform>()) {
        // The first width is kept so the box can shrink back. With 24 in the content, a label 41.3
        // wide gives 42 + 8 = 50, and a later one 9 wide gives 24 again.
        if (boxWidth_ <= 0.0f) boxWidth_ = rect->sizeDelta.x;
        const float text = engine::Engine::Current().renderer().MeasureText(hint_->text, hint_->fontSize).x;
        rect->sizeDelta.x = std::max(boxWidth_, std::ceil(text) + 8.0f);
    }
}

void ActionBinding::Update() {
    if (core::Bindings::Current().generation() != generation_ || Prompts::Now() != device_ ||
        (device_ == Prompts::Device::Gamepad && Prompts::PadLayout() != layout_))
        Apply();
}

}  // namespace ui

namespace ui {

std::string ActionBinding::hintText() const {
    return hint_ && hint_->gameObject().activeInHierarchy() ? hint_->text : std::string();
}

}  // namespace ui
