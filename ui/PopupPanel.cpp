/*
 * Handles a cancel by clicking the panel's cancel button or, without one, hiding the panel.
 */
#include "ui/PopupPanel.h"

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"

namespace ui {

void PopupPanel::Load(const engine::ContentReader& r) {
    r.GetLink("cancelButton", cancelButton);
    closeOnCancel = r.GetBool("closeOnCancel", closeOnCancel);
}

void PopupPanel::OnCancel() {
    if (!closeOnCancel) return;
    // A Click that returns true ends it here, leaving any closing to the button; false falls
    // through to hiding.
    if (engine::ui::Button* button = cancelButton.Get(); button && button->Click()) return;
    gameObject().SetActive(false);
}

}  // namespace ui
