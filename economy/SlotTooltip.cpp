/*
 * Fills and places one shared card for whichever slot asked last. ShowFor looks up the item by the
 * slot's key, writes the three texts, works out a position and then remembers the slot and key;
 * HideFor undoes this. The remembered slot decides whether a later HideFor still concerns the card
 * on show.
 */
#include "economy/SlotTooltip.h"

#include <algorithm>

#include "economy/Slot.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "items/ItemNames.h"
#include "items/ItemText.h"
#include "items/Items.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"

namespace economy {
namespace {

// Linear search by key. The result points into itemList, so it must not be kept past a change to
// that list. Key 0 marks the placeholder record and never matches.
const items::Items* ItemWithKey(std::int32_t key) {
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!store || key == 0) return nullptr;
    for (const items::Items& item : store->itemList)
        if (item.key == key) return &item;
    return nullptr;
}

constexpr engine::Color kMuted = engine::Color::Bytes(176, 186, 206);
constexpr engine::Color kLine = engine::Color::Bytes(240, 243, 248);

}  // namespace

void SlotTooltip::Load(const engine::ContentReader& r) {
    r.GetLink("card", card_);
    r.GetLink("name", name_);
    r.GetLink("grade", grade_);
    r.GetLink("line", line_);
}

void SlotTooltip::SetLine(engine::Link<engine::ui::Text>& text, const std::string& value, engine::Color color) {
    if (!text) return;
    text->text = value;
    text->color = color;
}

void SlotTooltip::ShowFor(const Slot& slot) {
    const items::Items* item = ItemWithKey(slot.key);
    engine::ui::RectTransform* rect = card_.Get();
    const std::optional<engine::Rect> at = engine::ui::RectTransform::ScreenRect(slot.gameObject());
    // Lacking an item, a card or a screen rectangle, the call also closes a card left from another
    // slot.
    if (!item || !rect || !at) {
        HideFor(nullptr);
        return;
    }
    const persistence::Database* record = persistence::Database::Instance();
    const items::ItemLines lines = items::ItemText::Lines(*item, item->price, record ? record->Lv() : 0);
    SetLine(name_, lines.names, lines.namesColor);
    SetLine(grade_, lines.itemLevelText, kMuted);
    SetLine(line_, !lines.stat.empty() ? lines.stat : lines.desc, kLine);
    // Beside the slot, on the right unless the screen ends there; kept on the screen.
    const engine::Rect screen = engine::ui::RectTransform::ScreenBounds();
    const engine::Vec2 size = rect->sizeDelta;
    float x = at->x + at->w + kGap;
    // On a screen 1280 wide, a slot at 1200 that is 64 wide puts a 200 wide card at 1272; that
    // overruns, so it goes left to 992.
    if (x + size.x > screen.w) x = at->x - kGap - size.x;
    // std::clamp needs ordered bounds, so the card must be no taller than the screen.
    const float y = std::clamp(at->y, 0.0f, screen.h - size.y);
    rect->SetAnchorPoint({0.0f, 0.0f});
    rect->pivot = {0.0f, 0.0f};
    rect->anchoredPosition = {std::max(0.0f, x), y};
    slot_ = const_cast<Slot*>(&slot);
    key_ = slot.key;
    shown_ = true;
    if (!rect->gameObject().activeSelf()) rect->gameObject().SetActive(true);
}

void SlotTooltip::HideFor(const Slot* slot) {
    // When the mouse moves from slot A to B, B may show its card before A hides; A's late call
    // must leave B's card alone.
    if (slot && slot_.Get() != slot) return;
    shown_ = false;
    key_ = 0;
    slot_.Reset();
    if (engine::GameObject* card = card_.object(); card && card->activeSelf()) card->SetActive(false);
}

}  // namespace economy
