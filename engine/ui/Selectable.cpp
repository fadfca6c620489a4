/*
 * Tracks press, hover and flash for a control and turns them into a look. The pointer handlers,
 * FlashPressed and OnDisable change runtime_ and then call UpdateVisual; state() reduces those
 * values, interactability and focus to one state, worked out anew on each call. That state picks a
 * tint for the target graphic or, when there is none, the fill and offset of the button face that
 * DrawUi paints. LateUpdate repeats the tint, because focus, a flash running out or a canvas group
 * can change the state without any handler here being called.
 */
#include "engine/ui/Selectable.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Theme.h"

namespace engine::ui {
namespace {
constexpr double kFlashSeconds = 0.12;

// Unscaled time lets a flash run out even while game time is stopped.
double FlashClock() { return Engine::Current().clock().unscaledTime; }
}  // namespace

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

bool Selectable::hasFocus() const { return Engine::Current().events().focused() == this; }

// The first match wins: a control that cannot be used shows Disabled even while held, a press
// outranks focus, and visible focus outranks hover.
Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    if (runtime_.pressCount > 0 || runtime_.flashUntil > FlashClock()) return State::Pressed;
    if (hasFocus() && Engine::Current().events().focusVisible()) return State::Selected;
    if (runtime_.hovered) return State::Highlighted;
    return State::Normal;
}

void Selectable::FlashPressed() {
    // A flash started at 5.0 shows Pressed until the clock reaches 5.12; a second call starts the
    // time again instead of adding to it.
    runtime_.flashUntil = FlashClock() + kFlashSeconds;
    UpdateVisual();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    // A count, not a flag, because several pointers can press at once: with two fingers down,
    // lifting one leaves 1 and the control stays pressed.
    ++runtime_.pressCount;
    UpdateVisual();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Interactability is not checked, so a control switched off while held still gives up its
    // press. The guard covers an up whose down was refused or already cleared by OnDisable.
    if (runtime_.pressCount > 0) --runtime_.pressCount;
    UpdateVisual();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    runtime_.hovered = true;
    UpdateVisual();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    runtime_.hovered = false;
    UpdateVisual();
}

void Selectable::LateUpdate() { UpdateVisual(); }

// PointerRouter does not deliver to inactive objects, so the matching up or exit may never arrive;
// without this reset the control could come back looking pressed or hovered.
void Selectable::OnDisable() {
    runtime_.pressCount = 0;
    runtime_.hovered = false;
    runtime_.flashUntil = -1.0;
    UpdateVisual();
}

void Selectable::UpdateVisual() {
    Graphic* g = targetGraphic();
    // Without a graphic there is nothing to tint; DrawUi reads the state itself when it paints the
    // face.
    if (!g) return;
    switch (state()) {
        case State::Normal: g->SetTint(colors.normal); break;
        case State::Highlighted: g->SetTint(colors.highlighted); break;
        case State::Pressed: g->SetTint(colors.pressed); break;
        case State::Selected: g->SetTint(colors.selected); break;
        case State::Disabled: g->SetTint(colors.disabled); break;
    }
}

Color Selectable::StateFill() const {
    switch (state()) {
        case State::Highlighted:
        case State::Selected: return Theme::kButtonHighlighted;
        case State::Pressed: return Theme::kButtonPressed;
        case State::Disabled: return Theme::kButtonDisabled;
        case State::Normal: break;
    }
    return Theme::kButton;
}

void Selectable::DrawButtonFace(Renderer& out, const Rect& rect, const DrawContext& context) const {
    // A raised face over a darker base; pressing sinks the face onto the base.
    constexpr float kDepth = 3.0f;
    bool pressed = state() == State::Pressed;
    Color fill = Theme::Multiply(StateFill(), context.multiplier);
    Color border =
        Theme::Multiply(state() == State::Disabled ? Theme::kTextDisabled : Theme::kButtonBorder, context.multiplier);
    Rect base{rect.x, rect.y + kDepth, rect.w, rect.h - kDepth};
    // Pressed lowers the face by 2 of the 3 pixels of depth, so 1 pixel of the base still shows
    // beneath it.
    Rect face{rect.x, rect.y + (pressed ? kDepth - 1.0f : 0.0f), rect.w, rect.h - kDepth};
    Theme::FillRounded(out, base, Theme::kRadius, Theme::Shade(fill, 0.55f));
    Theme::FrameRounded(out, face, Theme::kRadius, fill, Theme::Multiply(border, Color{1, 1, 1, 0.55f}), 2.0f);
}

void Selectable::DrawUi(Renderer& out, const Rect& rect, const DrawContext& context) {
    if (!targetGraphic()) DrawButtonFace(out, rect, context);
}

void Selectable::LoadSelectable(const ContentReader& r) {
    interactable = r.GetBool("interactable", interactable);
    if (r.Has("navigation")) {
        std::string mode = r.GetString("navigation");
        if (mode == "automatic") navigation = Navigation::Automatic;
        else if (mode == "none") navigation = Navigation::None;
        else r.Error("navigation is \"automatic\" or \"none\"");
    }
    if (r.Has("targetGraphic")) {
        // An explicit null sets the target to none, while a missing key leaves the target as it
        // was.
        if (r.node()["targetGraphic"].is_null()) {
            r.Accept("targetGraphic");
            target_.SetNone();
        } else {
            target_.Read(r, "targetGraphic");
        }
    }
    if (r.Has("colors")) {
        ContentReader c = r.Child("colors");
        // Each colour falls back to its present value, so the JSON may name just the ones it
        // changes.
        colors.normal = c.GetColor("normal", colors.normal);
        colors.highlighted = c.GetColor("highlighted", colors.highlighted);
        colors.pressed = c.GetColor("pressed", colors.pressed);
        colors.selected = c.GetColor("selected", colors.selected);
        colors.disabled = c.GetColor("disabled", colors.disabled);
        c.ReportUnused();
    }
}

}  // namespace engine::ui
