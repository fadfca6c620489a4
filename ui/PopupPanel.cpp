#include "ui/PopupPanel.h"

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"

namespace ui {

void PopupPanel::Load(const engine::ContentReader& r) {
    cancelButton = r.GetString("cancelButton", cancelButton);
    closeOnCancel = r.GetBool("closeOnCancel", closeOnCancel);
}

void PopupPanel::OnCancel() {
    if (!closeOnCancel) return;
    if (!cancelButton.empty()) {
        engine::GameObject* child = gameObject().FindChild(cancelButton);
        auto* button = child ? child->GetComponent<engine::ui::Button>() : nullptr;
        if (button && button->Click()) return;
    }
    gameObject().SetActive(false);
}

}  // namespace ui
