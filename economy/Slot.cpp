#include "economy/Slot.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/ItemNames.h"
#include "items/Items.h"
#include "items/Option.h"
#include "persistence/ItemDatabase.h"

namespace economy {
namespace {

template <class T>
T* Part(engine::GameObject& slot, const char* path) {
    engine::GameObject* child = slot.FindChild(path);
    return child ? child->GetComponent<T>() : nullptr;
}

void Show(engine::GameObject& slot, const char* path, bool shown) {
    if (engine::GameObject* child = slot.FindChild(path)) child->SetActive(shown);
}

void SetText(engine::GameObject& slot, const char* path, const std::string& text) {
    if (auto* t = Part<engine::ui::Text>(slot, path)) t->text = text;
}

}  // namespace

engine::Color Slot::GradeColor(int level) { return items::ItemNames::Color(level); }

void Slot::Awake() {
    // Listeners are not copied with the object, so each copy adds its own.
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener(*this, [this] { Click(); });
}

void Slot::Update() {
    Slots();
    HoverOrHold();
}

void Slot::HoverOrHold() {
    const auto* button = GetComponent<engine::ui::Button>();
    items::Option* panel = items::Option::Instance();
    if (!button || !panel) return;
    const float dt = engine::Time::unscaledDeltaTime();
    if (panel->IsShown()) {
        // While an item shows, and until the mouse leaves the slot it rests on after the
        // panel closes, resting does not open anything (closing must not reopen at once).
        hovered_ = 0.0f;
        hoverDone_ = true;
    } else if (button->isHovered()) {
        hovered_ += dt;
    } else {
        hovered_ = 0.0f;
        hoverDone_ = false;
    }
    held_ = button->isPressed() ? held_ + dt : 0.0f;
    if (held_ == 0.0f) holdDone_ = false;
    const bool hover = !hoverDone_ && hovered_ >= kHoverSeconds;
    const bool hold = !holdDone_ && held_ >= kHoldSeconds;
    if (!hover && !hold) return;
    hoverDone_ = true;
    holdDone_ = holdDone_ || hold;
    if (key != 0 && !(panel->IsShown() && panel->key == key)) Click();
}

void Slot::Slots() {
    engine::GameObject& self = gameObject();
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    const items::Items* item = nullptr;
    if (store)
        for (const items::Items& candidate : store->itemList)
            if (candidate.key == key) {
                item = &candidate;
                break;
            }
    if (!item) key = 0;

    auto* frame = GetComponent<engine::ui::Image>();
    auto* icon = Part<engine::ui::Image>(self, "Icon");
    locksSw = false;
    if (key == 0 || !item) {
        Show(self, "Icon", false);
        SetText(self, "Count", "");
        SetText(self, "Enchant", "");
        Show(self, "Power", false);
        Show(self, "Lock", false);
        if (frame) frame->color = engine::Color::White();
        return;
    }
    Show(self, "Icon", true);
    if (icon) icon->sprite = item->icon;
    if (frame) frame->color = GradeColor(item->level);
    if (item->type >= 3 && item->type <= 13) {
        SetText(self, "Count", "");
        SetText(self, "Enchant", item->enchant > 0 ? "+" + std::to_string(item->enchant) : "");
        const bool powered = item->power > 0;
        Show(self, "Power", powered);
        if (powered) {
            if (auto* badge = Part<engine::ui::Image>(self, "Power")) badge->color = GradeColor(item->power / 5);
            SetText(self, "Power/Text", std::to_string(item->power));
        }
    } else {
        SetText(self, "Count", std::to_string(item->count));
        SetText(self, "Enchant", "");
        Show(self, "Power", false);
    }
    locksSw = item->locks == 1;
    Show(self, "Lock", locksSw);
}

void Slot::Click() {
    if (key == 0) return;
    opened = key;
    if (items::Option* panel = items::Option::Instance()) panel->OpenFromSlot(key);
}

}  // namespace economy
