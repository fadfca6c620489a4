/*
 * Flips a boolean on click or submit and mirrors it in the checkmark graphic's enabled flag.
 * Changes go through SetIsOn, which updates the mark before telling listeners. LateUpdate
 * reapplies the mark, and DrawUi paints whichever of box and mark has no graphic of its own.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    // Setting the same value again raises no event, so listeners that set each other's toggles
    // settle.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    Graphic* mark = checkmark();
    // A mark that is also the target graphic stays enabled, since hiding it would take away the
    // control's background too.
    if (mark && mark != targetGraphic()) mark->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
    if (!IsInteractable()) return;
    // A submit involves no pointer press, so the pressed look has to be requested.
    FlashPressed();
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() { ShowCheckmark(); }

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    // Children built after this component (code-built trees) are found here.
    ShowCheckmark();
}

void Toggle::DrawUi(Renderer& out, const Rect& rect, const DrawContext& context) {
    Graphic* background = targetGraphic();
    Rect box;
    if (background) {
        // The drawn mark follows the background graphic's rect, or this object's own when that has
        // none.
        box = RectTransform::ScreenRect(background->gameObject()).value_or(rect);
    } else {
        // The theme's box sits at the left of the rect, as tall as the rect up to 32 pixels.
        float size = std::min(rect.h, 32.0f);
        // A rect 48 high gives a box of 32, set 8 down to centre it.
        box = {rect.x, rect.y + (rect.h - size) * 0.5f, size, size};
        Color border = Theme::Multiply(state() == State::Disabled ? Theme::kTextDisabled
                                       : state() == State::Normal ? Theme::kFieldBorder
                                                                  : Theme::kButtonBorder,
                                       context.multiplier);
        Theme::FrameRounded(out, box, 6.0f, Theme::Multiply(Theme::kField, context.multiplier), border, 2.0f);
    }
    if (isOn_ && !checkmark()) {
        // A box of 32 gets an inset of 7.04 and a mark about 18 wide; the minimum of 4 takes over
        // for boxes under about 18.
        float inset = std::max(4.0f, box.w * 0.22f);
        Rect mark{box.x + inset, box.y + inset, box.w - 2 * inset, box.h - 2 * inset};
        Color accent = state() == State::Disabled ? Theme::kTextDisabled : Theme::kAccent;
        Theme::FillRounded(out, mark, 3.0f, Theme::Multiply(accent, context.multiplier));
    }
}

void Toggle::Load(const ContentReader& r) {
    LoadSelectable(r);
    // Stored directly, so loading raises no event; the checkmark catches up in OnEnable or
    // LateUpdate.
    isOn_ = r.GetBool("isOn", isOn_);
    checkmark_.Read(r, "checkmark");
}

}  // namespace engine::ui
