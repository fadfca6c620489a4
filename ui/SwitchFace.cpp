/*
 * Turns the tint of a switch's picture into a pushed-in or raised look. Awake records the raised
 * picture and the label's height; LateUpdate compares the tint with OnOff::kActive and redraws
 * only on a change.
 */
#include "ui/SwitchFace.h"

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/OnOff.h"

namespace ui {

void SwitchFace::Load(const engine::ContentReader& r) {
    r.GetLink("mark", mark_);
    r.GetLink("label", label_);
}

void SwitchFace::Awake() {
    if (const auto* image = GetComponent<engine::ui::Image>()) raised_ = image->sprite;
    if (label_) labelY_ = label_->anchoredPosition.y;
}

void SwitchFace::LateUpdate() {
    auto* image = GetComponent<engine::ui::Image>();
    if (!image) return;
    const engine::Color c = image->color;
    const bool chosen = c.r == OnOff::kActive.r && c.g == OnOff::kActive.g && c.b == OnOff::kActive.b;
    // `known_` lets the first pass through, since an unchosen switch already equals the initial
    // `selected_`.
    if (known_ && chosen == selected_) return;
    known_ = true;
    selected_ = chosen;
    image->sprite = chosen ? raised_ + "_Pressed" : raised_;
    if (engine::GameObject* mark = mark_.object()) mark->SetActive(chosen);
    // Set from the recorded height, so repeated presses don't add up.
    if (label_) label_->anchoredPosition.y = labelY_ + (chosen ? kPress : 0.0f);
}

}  // namespace ui
