#pragma once
// A value between `minValue` and `maxValue` chosen by dragging along the control (or with
// the arrows while focused). The fill child is stretched to the value and the handle child
// placed at it; without a fill child the slider draws the theme's track, fill and handle.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Slider : public ComponentOf<Slider, Selectable>, public IDragHandler {
public:
    UiEvent<float> onValueChanged;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Values snap to whole numbers (rounded to the nearest).
    bool wholeNumbers = false;
    /// Bottom to top instead of left to right.
    bool vertical = false;

    float value() const { return value_; }
    /// Clamps to the range (and rounds when wholeNumbers); listeners hear of a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// Position of the value in the range, in [0, 1].
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    RectTransform* fillRect() const { return fill_.Get(gameObject()); }
    RectTransform* handleRect() const { return handle_.Get(gameObject()); }
    void SetFillRect(RectTransform* rt) { fill_.Set(gameObject(), rt); }
    void SetHandleRect(RectTransform* rt) { handle_.Set(gameObject(), rt); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool OnMove(MoveDirection direction) override;
    void LateUpdate() override;
    void DrawUi(Renderer& renderer, const Rect& rect, const DrawContext& context) override;

    /// JSON: the Selectable fields, plus "min", "max", "value", "wholeNumbers", "vertical",
    /// "fill" and "handle" (child paths; "Fill" and "Handle" by default).
    void Load(const ContentReader& reader) override;

private:
    float Validate(float v) const;
    void SetFromPointer(Vec2 position);
    void PlaceChildren();

    float value_ = 0.0f;
    ChildRef<RectTransform> fill_{"Fill"};
    ChildRef<RectTransform> handle_{"Handle"};
};

}  // namespace engine::ui
