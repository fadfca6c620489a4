/*
 * Keeps a bag slot in step with the item list and turns hovering, holding and clicking into the
 * tooltip card or the item's panel. The slot stores only a key and looks the item up again each
 * frame, so changes to the item appear without any notification. Clicks and long presses both end
 * in Click, which hands the key to the shared item panel.
 */
#include "economy/Slot.h"

#include "economy/SlotTooltip.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/ItemNames.h"
#include "items/ItemType.h"
#include "items/Items.h"
#include "items/panel/Option.h"
#include "persistence/ItemDatabase.h"

namespace economy {
namespace {

void Show(const engine::LinkBase& part, bool shown) {
    if (engine::GameObject* object = part.object()) object->SetActive(shown);
}

void SetText(const engine::Link<engine::ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

engine::Color Slot::GradeColor(int level) { return items::ItemNames::Color(level); }

void Slot::Load(const engine::ContentReader& r) {
    r.GetLink("icon", icon_);
    r.GetLink("count", count_);
    r.GetLink("enchant", enchant_);
    r.GetLink("power", power_);
    r.GetLink("powerText", powerText_);
    r.GetLink("lock", lock_);
}

void Slot::Awake() {
    // Listeners are not copied with the object, so each copy adds its own.
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener(*this, [this] { Click(); });
}

// The redraw comes first because it zeroes a key whose item is gone; the hover and hold checks
// then see a key that is still in the list.
void Slot::Update() {
    Slots();
    HoverOrHold();
}

void Slot::HoverOrHold() {
    const auto* button = GetComponent<engine::ui::Button>();
    items::Option* panel = items::Option::Instance();
    if (!button || !panel) return;
    // Unscaled time keeps both timers independent of the game's time scale.
    const float dt = engine::Time::unscaledDeltaTime();
    SlotTooltip* card = SlotTooltip::Instance();
    // The card shows while the mouse rests on a filled slot and no item's panel is open.
    hovered_ = button->isHovered() && key != 0 && !panel->IsShown() ? hovered_ + dt : 0.0f;
    if (card) {
        if (hovered_ >= SlotTooltip::kRestSeconds) {
            // Asked only when the key differs, so a resting mouse does not refill the card each
            // frame, yet a new item in the slot does.
            if (card->shownKey() != key) card->ShowFor(*this);
        } else {
            card->HideFor(this);
        }
    }
    held_ = button->isPressed() ? held_ + dt : 0.0f;
    if (held_ == 0.0f) holdDone_ = false;
    // One press opens at most once: two frames of 0.25 s reach the 0.5 s limit, then holdDone_
    // blocks further opening until the release resets the timer.
    if (holdDone_ || held_ < kHoldSeconds) return;
    holdDone_ = true;
    // Skipped when the panel already shows this very item, so a hold does not open it again.
    if (key != 0 && !(panel->IsShown() && panel->key == key)) Click();
}

// A disabled slot gets no further updates to take its card down, so that is done here, and the
// rest time starts over.
void Slot::OnDisable() {
    hovered_ = 0.0f;
    if (SlotTooltip* card = SlotTooltip::Instance()) card->HideFor(this);
}

void Slot::Slots() {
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
    // Cleared before the early return so that an emptied slot does not stay marked as locked.
    locksSw = false;
    if (key == 0 || !item) {
        Show(icon_, false);
        SetText(count_, "");
        SetText(enchant_, "");
        Show(power_, false);
        Show(lock_, false);
        if (frame) frame->color = engine::Color::White();
        return;
    }
    Show(icon_, true);
    if (icon_) icon_->sprite = item->icon;
    if (frame) frame->color = GradeColor(item->level);
    if (items::ItemType::IsEquipment(item->type)) {
        SetText(count_, "");
        SetText(enchant_, item->enchant > 0 ? "+" + std::to_string(item->enchant) : "");
        const bool powered = item->power > 0;
        Show(power_, powered);
        if (powered) {
            // Integer division gives one colour step per five points: power 4 uses grade 0 and
            // power 12 uses grade 2.
            if (power_) power_->color = GradeColor(item->power / 5);
            SetText(powerText_, std::to_string(item->power));
        }
    } else {
        SetText(count_, std::to_string(item->count));
        SetText(enchant_, "");
        Show(power_, false);
    }
    locksSw = item->locks == 1;
    Show(lock_, locksSw);
}

void Slot::Click() {
    if (key == 0) return;
    // Recorded even when there is no item panel to open.
    opened = key;
    if (items::Option* panel = items::Option::Instance()) panel->OpenFromSlot(key);
}

}  // namespace economy
