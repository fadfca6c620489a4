/*
 * Draws one ranking row's equipment by polling the local copy that Rank writes. Start collects the
 * slot objects and their empty pictures; after that Update calls Equip at a fixed pace. For each
 * slot Equip first turns the stored text into an item (EquipSetting) and then draws it
 * (EquipIcon). Nothing notifies this component of a new list, so a change appears with the next
 * redraw.
 */
#include "online/panel/RankEquip.h"

#include "core/DigitsOf.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/ItemNames.h"
#include "online/panel/Rank.h"
#include "persistence/Prefs.h"

namespace online {
namespace {

engine::ui::Text* TextIn(engine::GameObject* object) {
    return object ? object->GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

void RankEquip::Start() {
    row_ = core::DigitsOf(gameObject().name());
    // A row with fewer children leaves the remaining references null, and EquipIcon skips those
    // slots.
    for (int i = 0; i < kTypes && i < gameObject().childCount(); ++i) {
        engine::GameObject* slot = gameObject().GetChild(i);
        equip[i] = engine::Ref<engine::GameObject>(slot);
        engine::GameObject* icon = slot->childCount() > 0 ? slot->GetChild(0) : nullptr;
        auto* picture = icon ? icon->GetComponent<engine::ui::Image>() : nullptr;
        image[i] = engine::Ref<engine::ui::Image>(picture);
        // The picture has to be taken before the first drawing below, which puts `temp` back into
        // the icon.
        temp[i] = picture ? picture->sprite : std::string();
    }
    for (int i = 0; i < kTypes; ++i) EquipIcon(Equip_List, i, i);
}

void RankEquip::Update() {
    // Real time: the panel may be open while game time stands still.
    const double now = engine::Engine::Current().clock().unscaledTime;
    if (now < next_) return;
    // Counted from now rather than from the previous due time, so a long stall is followed by one
    // redraw and not a burst. The timer also runs while the panel is hidden.
    next_ = now + kRefreshSeconds;
    const Rank* rank = Rank::Instance();
    if (rank && rank->panelShown()) Equip();
}

void RankEquip::Equip() {
    for (int i = 0; i < kTypes; ++i) {
        // The list is indexed from 0 and the save by type, so slot 2 reads type 2 + 3 = 5.
        EquipSetting(Equip_List, i, i + RankRules::kFirstType);
        EquipIcon(Equip_List, i, i);
    }
}

void RankEquip::EquipSetting(std::array<items::Items, kTypes>& list, int listNum, int dataNum) {
    const Rank* rank = Rank::Instance();
    // The prefix and slot must be the ones Rank::WriteCopy used, or the keys would not match.
    const std::string prefix = rank ? rank->savePath : std::string();
    const std::string text = persistence::Prefs::GetString(RankRules::EquipKey(prefix, Rank::Slot(), row_, dataNum));
    const auto record = RankRules::EquipRecord(text);
    // A text that yields no record becomes a default item, so the slot's previous item does not
    // linger.
    list[listNum] = record ? items::Items(listNum, *record) : items::Items();
}

void RankEquip::EquipIcon(const std::array<items::Items, kTypes>& list, int listNum, int imageNum) {
    engine::GameObject* slot = equip[imageNum].Get();
    engine::ui::Image* icon = image[imageNum].Get();
    if (!slot || !icon) return;
    const items::Items& item = list[listNum];
    auto* frame = slot->GetComponent<engine::ui::Image>();
    auto* rect = icon->GetComponent<engine::ui::RectTransform>();
    engine::GameObject* enchant = slot->childCount() > 1 ? slot->GetChild(1) : nullptr;
    engine::GameObject* power = slot->childCount() > 2 ? slot->GetChild(2) : nullptr;
    // An empty slot undoes everything the filled branch sets, because the same objects may have
    // shown an item one redraw earlier.
    if (item.itemNum == 0) {
        icon->color = engine::Color::Bytes(0, 0, 0, 140);
        if (rect) rect->SetMargins(15, 15, 15, 15);
        if (frame) frame->color = items::ItemNames::Color(99);
        if (auto* t = TextIn(enchant)) t->text.clear();
        if (power) power->SetActive(false);
        icon->sprite = temp[imageNum];
        return;
    }
    icon->color = engine::Color::Bytes(255, 255, 255, 255);
    if (rect) rect->SetMargins(5, 5, 5, 5);
    icon->sprite = item.icon;
    if (frame) frame->color = items::ItemNames::Color(item.level);
    // Enchant 7 shows as "+7"; 0 clears the text.
    if (auto* t = TextIn(enchant)) t->text = item.enchant > 0 ? "+" + std::to_string(item.enchant) : std::string();
    if (!power) return;
    power->SetActive(item.power > 0);
    if (item.power > 0) {
        // Integer division gives one colour per five points: power 12 uses colour 12 / 5 = 2.
        if (auto* badge = power->GetComponent<engine::ui::Image>())
            badge->color = items::ItemNames::Color(item.power / 5);
        if (auto* t = TextIn(power->childCount() > 0 ? power->GetChild(0) : nullptr))
            t->text = std::to_string(item.power);
    }
}

}  // namespace online
