/*
 * Polls the button table every frame, so a changed assignment shows here without any notification.
 * A tap changes no assignment itself: it only leaves this button's id in the panel's buttonId.
 */
#include "controls/SkillButtonSelect.h"

#include "controls/Skill.h"
#include "controls/SkillButtonManager.h"
#include "controls/SkillManager.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "persistence/Database.h"

namespace controls {

void SkillButtonSelect::Load(const engine::ContentReader& r) {
    id = r.GetInt("id", id);
    if (id < 1 || id > 9) {
        r.Error("\"id\" must be 1 to 9");
        id = 1;
    }
}

void SkillButtonSelect::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener(*this, [this] { Click(); });
}

void SkillButtonSelect::Click() {
    if (SkillButtonManager* panel = SkillButtonManager::Instance()) panel->buttonId = id;
}

void SkillButtonSelect::Update() {
    if (gameObject().childCount() == 0) return;
    auto* icon = gameObject().GetChild(0)->GetComponent<engine::ui::Image>();
    const persistence::Database* db = persistence::Database::Instance();
    if (!icon || !db) return;
    // Button 1 is at index 0. Load() has already forced id into 1 to 9, so the index stays within
    // 0 to 8. A stored 0 means no skill.
    const std::int32_t num = db->button[static_cast<std::size_t>(id - 1)];
    const SkillManager* skills = SkillManager::Instance();
    const Skill* s = num != 0 && skills ? skills->Template(num) : nullptr;
    if (s) {
        icon->sprite = s->icon;
        icon->color = {1.0f, 1.0f, 1.0f, 1.0f};
    } else {
        icon->sprite.clear();
        // Alpha 0 hides the emptied picture while its object stays active.
        icon->color = {1.0f, 1.0f, 1.0f, 0.0f};
    }
}

}  // namespace controls
