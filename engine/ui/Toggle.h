#pragma once
// An on/off control (the consent boxes, option switches). Clicking or submitting it flips
// `isOn`, shows or hides its checkmark graphic and tells the onValueChanged listeners.
// Without a checkmark child it draws the theme's box and mark itself.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Toggle : public ComponentOf<Toggle, Selectable>, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the value; listeners hear of it when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    /// The graphic shown while on (a child named "Checkmark" by default).
    Graphic* checkmark() const { return checkmark_.Get(gameObject()); }
    void SetCheckmark(Graphic* graphic) { checkmark_.Set(gameObject(), graphic); }

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;
    void OnEnable() override;
    void LateUpdate() override;
    void DrawUi(Renderer& renderer, const Rect& rect, const DrawContext& context) override;

    /// JSON: the Selectable fields, plus "isOn" and "checkmark" (child path).
    void Load(const ContentReader& reader) override;

private:
    void ShowCheckmark();

    bool isOn_ = false;
    ChildRef<Graphic> checkmark_{"Checkmark"};
};

}  // namespace engine::ui
