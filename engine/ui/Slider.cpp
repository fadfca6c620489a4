/*
 * Keeps a number inside a range and turns pointer positions and arrow moves into it. Input goes
 * through SetValue, which validates, stores, moves the children's anchors and then notifies.
 * Drawing and placement work from the normalized position rather than the raw value. LateUpdate
 * repeats validation and placement, because the range fields are public and can change without a
 * setter.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

float Slider::Validate(float v) const {
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    // NaN and both infinities become the low end, so clamp and round below work on finite numbers.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (!wholeNumbers) return v;
    // Rounding can step just outside a range whose ends are not whole.
    float first = std::ceil(lo), last = std::floor(hi);
    // With a range of 0.4 to 2.6, 2.6 rounds to 3 and is pulled back to 2. A range of 0.2 to 0.8
    // holds no whole number (first 1, last 0), so the low end is returned unrounded.
    return first <= last ? std::clamp(std::round(v), first, last) : lo;
}

void Slider::SetValue(float v) {
    float next = Validate(v);
    // The comparison uses the validated value, so pushing past an end where the slider already
    // rests raises no event.
    if (next == value_) return;
    value_ = next;
    PlaceChildren();
    // Listeners run last and so find the value and the child anchors already updated.
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Validate(v);
    PlaceChildren();
}

float Slider::normalizedValue() const {
    // The span keeps its sign, so a reversed range works: min 10, max 0 and value 7.5 give -2.5 /
    // -10 = 0.25. A near-zero span returns 0 instead of dividing.
    float span = maxValue - minValue;
    if (std::fabs(span) < 1e-9f) return 0.0f;
    return std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetFromPointer(Vec2 p) {
    // The value follows the pointer over the fill's parent (the fill area), else the slider.
    const GameObject* area = &gameObject();
    // The fill itself cannot serve as the measure, since its anchors move with the value.
    if (RectTransform* fill = fillRect(); fill && fill->gameObject().parent()) area = fill->gameObject().parent();
    std::optional<Rect> r = RectTransform::ScreenRect(*area);
    if (!r) return;
    // Vertical positions are measured up from the bottom edge: with y 100, height 200 and the
    // pointer at 150, t is (300 - 150) / 200 = 0.75. An area without size gives 0.
    float t = vertical ? (r->h > 0 ? (r->y + r->h - p.y) / r->h : 0.0f) : (r->w > 0 ? (p.x - r->x) / r->w : 0.0f);
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

bool Slider::OnMove(MoveDirection d) {
    bool along = vertical ? (d == MoveDirection::Up || d == MoveDirection::Down)
                          : (d == MoveDirection::Left || d == MoveDirection::Right);
    // Returning false leaves a crosswise arrow free to move focus. An arrow along the slider is
    // used up even at the end of the range.
    if (!along || !IsInteractable()) return false;
    bool increase = d == MoveDirection::Right || d == MoveDirection::Up;
    float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value_ + (increase ? step : -step));
    return true;
}

void Slider::PlaceChildren() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect()) {
        // y points down, so a vertical fill grows from the bottom edge (anchor 1) upwards.
        if (vertical) {
            fill->anchorMin = {0.0f, 1.0f - t};
            fill->anchorMax = {1.0f, 1.0f};
        } else {
            fill->anchorMin = {0.0f, 0.0f};
            fill->anchorMax = {t, 1.0f};
        }
    }
    // Both anchors coincide along the slider's axis, so the handle marks a point where the fill
    // covers a stretch.
    if (RectTransform* handle = handleRect()) {
        if (vertical) {
            handle->anchorMin = {0.0f, 1.0f - t};
            handle->anchorMax = {1.0f, 1.0f - t};
        } else {
            handle->anchorMin = {t, 0.0f};
            handle->anchorMax = {t, 1.0f};
        }
    }
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Corrects the value silently: onValueChanged is not raised when a changed range forces a new
    // value.
    value_ = Validate(value_);
    PlaceChildren();
}

void Slider::DrawUi(Renderer& out, const Rect& rect, const DrawContext& context) {
    if (fillRect() || targetGraphic()) return;
    bool disabled = state() == State::Disabled;
    float t = normalizedValue();
    float thickness = std::min(vertical ? rect.w : rect.h, 12.0f);
    Rect track = vertical ? Rect{rect.x + (rect.w - thickness) * 0.5f, rect.y, thickness, rect.h}
                          : Rect{rect.x, rect.y + (rect.h - thickness) * 0.5f, rect.w, thickness};
    Theme::FrameRounded(out, track, thickness * 0.5f, Theme::Multiply(Theme::kTrack, context.multiplier),
                        Theme::Multiply(Theme::kFieldBorder, context.multiplier), 1.0f);
    Color accent = Theme::Multiply(disabled ? Theme::kTextDisabled : Theme::kAccent, context.multiplier);
    if (t > 0.0f) {
        // The whole rounded track is painted in the accent colour and clipped to the value, so its
        // end keeps the track's curve. A track 200 wide at t 0.25 shows its first 50.
        out.PushClip(vertical ? Rect{track.x, track.y + track.h * (1 - t), track.w, track.h * t}
                              : Rect{track.x, track.y, track.w * t, track.h});
        Theme::FillRounded(out, track, thickness * 0.5f, accent);
        out.PopClip();
    }
    float knob = std::min(vertical ? rect.w : rect.h, 28.0f);
    // The knob's centre lies on the edge of the filled part, so at t 0 or 1 half the knob extends
    // past the rect.
    Vec2 c = vertical ? Vec2{rect.x + rect.w * 0.5f, rect.y + rect.h * (1 - t)}
                      : Vec2{rect.x + rect.w * t, rect.y + rect.h * 0.5f};
    Rect handle{c.x - knob * 0.5f, c.y - knob * 0.5f, knob, knob};
    Color face = state() == State::Pressed ? Theme::kTextMuted : Theme::kText;
    Theme::FrameRounded(out, handle, knob * 0.5f,
                        Theme::Multiply(disabled ? Theme::kButtonDisabled : face, context.multiplier), accent, 2.0f);
}

void Slider::Load(const ContentReader& r) {
    LoadSelectable(r);
    minValue = r.GetFloat("min", minValue);
    maxValue = r.GetFloat("max", maxValue);
    wholeNumbers = r.GetBool("wholeNumbers", wholeNumbers);
    vertical = r.GetBool("vertical", vertical);
    fill_.Read(r, "fill");
    handle_.Read(r, "handle");
    // Read after the range and wholeNumbers because Validate depends on them. No event is raised,
    // and the children are placed at the next LateUpdate.
    value_ = Validate(r.GetFloat("value", value_));
}

}  // namespace engine::ui
