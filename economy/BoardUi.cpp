/*
 * Null-tolerant helpers for drawing reward boards, plus Rows, which finds or copies the row
 * objects. Boards can chain them, passing the result of Child straight to SetText or SetFill
 * without a check in between.
 */
#include "economy/BoardUi.h"

#include <algorithm>

#include "core/NumberFormat.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace economy::BoardUi {

std::string WithValue(std::string title, std::int64_t value) {
    // Replaces the first "{0}" and leaves a later one as it is; a title without it comes back
    // unchanged.
    if (auto at = title.find("{0}"); at != std::string::npos) title.replace(at, 3, core::NumberFormat::Grouped(value));
    return title;
}

void SetText(engine::GameObject* object, std::string text) {
    if (auto* label = object ? object->GetComponent<engine::ui::Text>() : nullptr) label->text = std::move(text);
}

void SetShown(engine::GameObject* object, bool shown) {
    // Compares the object's own flag, so repeated refreshes do not switch an object that is
    // already in the wanted state.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

engine::ui::Button* ButtonOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::ui::Button>() : nullptr;
}

void SetClaimable(engine::ui::Button* button, bool claimable) {
    if (!button) return;
    button->interactable = claimable;
    button->colors.disabled = kGrey;
}

engine::GameObject* Child(engine::GameObject* root, std::string_view path) {
    return root ? root->FindChild(path) : nullptr;
}

void SetFill(engine::GameObject* object, float fraction) {
    if (auto* image = object ? object->GetComponent<engine::ui::Image>() : nullptr)
        image->SetFillAmount(std::clamp(fraction, 0.0f, 1.0f));
}

void SetTextColor(engine::GameObject* object, engine::Color color) {
    if (auto* label = object ? object->GetComponent<engine::ui::Text>() : nullptr) label->color = color;
}

}  // namespace economy::BoardUi

namespace economy::BoardUi {

// With no container the result is empty. Otherwise it has exactly count elements, with null where
// a row is missing and there is no template to copy, so the position equals the row number.
std::vector<engine::GameObject*> Rows(engine::GameObject* container, std::string_view templateName,
                                      std::string_view prefix, int count) {
    std::vector<engine::GameObject*> rows;
    if (!container) return rows;
    engine::GameObject* pattern = container->FindChild(templateName);
    if (pattern) pattern->SetActive(false);
    for (int i = 0; i < count; ++i) {
        const std::string name = std::string(prefix) + "_" + std::to_string(i);
        engine::GameObject* row = container->FindChild(name);
        if (!row && pattern) {
            row = engine::GameObject::Instantiate(*pattern, std::nullopt, 0.0f, container);
            // The name lets a later call find this copy instead of making another one.
            row->SetName(name);
        }
        // Needed for the copies too, since the template was hidden before they were made.
        if (row) row->SetActive(true);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace economy::BoardUi
