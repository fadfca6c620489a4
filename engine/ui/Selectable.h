#pragma once
// Base of the controls a player can use (Button, Toggle, Slider, InputField): whether it
// can be used now, its visual state (normal, highlighted under the mouse, pressed,
// focused, disabled) shown as a tint on its target graphic or, without one, by drawing the
// theme's default look; and what keyboard and gamepad focus does with it (Tab and arrows
// move focus between controls, Enter or the gamepad's South button submits the focused one).
#include "engine/Component.h"
#include "engine/ui/ChildRef.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiElement.h"

namespace engine::ui {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IRaycastTarget,
                   public IUiDrawable {
public:
    enum class Navigation {
        Automatic,  ///< reached by Tab (hierarchy order) and arrows (nearest in that direction)
        None,       ///< never takes focus from the keyboard or gamepad
    };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    /// Tints multiplied into the target graphic's colour per state (above 1 brightens).
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{1.15f, 1.15f, 1.15f, 1};
        Color pressed{0.72f, 0.72f, 0.72f, 1};
        Color selected{1.1f, 1.1f, 1.1f, 1};
        Color disabled{0.6f, 0.6f, 0.6f, 0.6f};
    };

    /// False greys the control out: it ignores pointers, shortcuts and focus but still
    /// hides what lies under it.
    bool interactable = true;
    Navigation navigation = Navigation::Automatic;
    ColorBlock colors;

    /// True when it can be used now: interactable, active and enabled, and no canvas group
    /// above forbids it.
    bool IsInteractable() const;
    State state() const;
    bool hasFocus() const;
    bool isPressed() const { return runtime_.pressCount > 0; }
    bool isHovered() const { return runtime_.hovered; }

    /// The graphic tinted by state (by default a graphic on this object); null when the
    /// control draws the theme's look itself.
    Graphic* targetGraphic() const { return target_.Get(gameObject()); }
    void SetTargetGraphic(Graphic* graphic) { target_.Set(gameObject(), graphic); }

    // --- focus, called by the event system ---------------------------------------------
    /// Gained focus (from a click, Tab, arrows or code).
    virtual void OnFocus() {}
    virtual void OnBlur() {}
    /// Enter or the gamepad's South button while focused.
    virtual void OnSubmit() {}
    /// An arrow or d-pad direction while focused; true when the control used it (a slider
    /// moves its value) so focus does not move.
    virtual bool OnMove(MoveDirection) { return false; }
    /// Shows the pressed state for a moment (activation from the keyboard or gamepad).
    void FlashPressed();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

    void LateUpdate() override;
    void OnDisable() override;
    /// A control that draws itself catches pointers over its rect.
    bool IsRaycastTarget() const override { return targetGraphic() == nullptr; }
    void DrawUi(Renderer& renderer, const Rect& rect, const DrawContext& context) override;

protected:
    /// Reads "interactable", "navigation" ("automatic", "none"), "targetGraphic" (a child
    /// path, "" for this object, null for none) and "colors" {"normal", "highlighted",
    /// "pressed", "selected", "disabled"}.
    void LoadSelectable(const ContentReader& reader);
    /// Applies the state's tint to the target graphic.
    void UpdateVisual();
    /// The theme's fill colour for the current state (controls that draw themselves).
    Color StateFill() const;
    /// The theme's raised button face, used when there is no target graphic.
    void DrawButtonFace(Renderer& renderer, const Rect& rect, const DrawContext& context) const;

private:
    // Pointer state belongs to this instance only: a copy starts released.
    struct Runtime {
        int pressCount = 0;
        bool hovered = false;
        double flashUntil = -1.0;
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
    };

    ChildRef<Graphic> target_;
    Runtime runtime_;
};

}  // namespace engine::ui
