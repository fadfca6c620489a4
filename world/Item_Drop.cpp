/*
 * Gives a drop its look and puts its contents into the character's stores. An item number of 0
 * means coins, and both Start and Plus branch on that first. Items are then sorted by type:
 * stackable ones raise the count of an existing entry or open a new one, and equipment gets an
 * entry of its own. Entries are written through the item store's shared _data buffer, so each
 * write has to follow the order reset, fill, save.
 */
#include "world/Item_Drop.h"

#include <cstdint>

#include "art/world/DropArt.h"
#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemCatalogue.h"
#include "items/ItemNames.h"
#include "items/ItemType.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/MaxCount.h"
#include "run/ProgressCounter.h"
#include "ui/InfoText.h"
#include "world/Item_Eat.h"

namespace world {

namespace {

// Without an information line on screen the message is simply dropped.
void Line(const std::string& key) {
    if (ui::InfoText* line = ui::InfoText::Instance()) line->Info(key);
}

}  // namespace

void Item_Drop::Load(const engine::ContentReader& reader) {
    reader.GetLink("aura", aura);
    itemNum = reader.GetInt("itemNum", itemNum);
    coin = reader.GetInt("coin", coin);
    level = reader.GetInt("level", level);
}

// A number missing from the catalogue, or a row with an empty icon, falls back to the
// "Item/Unknown" picture, so a non-zero number still yields a name.
std::string Item_Drop::IconFor(std::int32_t number) {
    if (number == 0) return {};
    const items::ItemDB* row = items::ItemCatalogue::Find(number);
    return art::DropArt::IconName(row && !row->icon.empty() ? row->icon : "Item/Unknown");
}

void Item_Drop::Start() {
    engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>();
    engine::Animator* spin = GetComponent<engine::Animator>();
    if (itemNum == 0) {
        // Coins keep the template's spinning coin; a big amount lies as a still pile.
        if (coin >= kPileCoins && sprite) {
            // The animator is stopped before the picture is set, since a running one would go on
            // replacing the sprite. 999 coins keep spinning; 1000 lie as a pile.
            if (spin) spin->SetEnabled(false);
            sprite->SetSprite(art::DropArt::kCoinPile);
        }
        return;
    }
    if (spin) spin->SetEnabled(false);
    if (sprite) sprite->SetSprite(IconFor(itemNum));
    if (engine::GameObject* glow = aura.Get()) {
        glow->SetActive(level != 0);
        if (level != 0) {
            if (auto* glowSprite = glow->GetComponent<engine::SpriteRenderer>()) {
                // The grade colour overwrites all four channels, so the template's own
                // transparency is kept aside and put back.
                const float alpha = glowSprite->color.a;
                glowSprite->color = items::ItemNames::Color(level);
                glowSprite->color.a = alpha;
            }
        }
    }
}

void Item_Drop::Plus() {
    if (itemNum == 0) {
        persistence::Database* record = persistence::Database::Instance();
        if (!record) return;
        const std::int64_t coinMax = persistence::MaxCount::CoinCeiling();
        // A pile that would reach or pass the cap is lost.
        if (static_cast<std::int64_t>(record->Coin()) + coin >= coinMax) return;
        record->SetCoin(record->Coin() + coin);
        record->DataSave("Coin", record->Coin());
        record->DataSaving();
        if (ui::InfoText* line = ui::InfoText::Instance()) line->Info("coin", coin);
        return;
    }
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    // Room is checked before the search for a stack, so the check applies even when a matching
    // stack exists.
    if (!store || Item_Eat::Check(itemNum) <= 0) return;
    const int type = items::ItemType::Of(itemNum);
    if (items::ItemType::IsStack(type)) {
        const items::Items* stack = nullptr;
        for (const items::Items& item : store->itemList) {
            // Entries with key 0 never match, even if their item number does.
            if (item.key != 0 && item.itemNum == itemNum) {
                stack = &item;
                break;
            }
        }
        if (stack) {
            // The key is copied first because stack points into itemList, which the store calls
            // below may change.
            const std::int32_t key = stack->key;
            // Resetting with a key readies the buffer for that existing entry, and the increment
            // builds on the count found there. The reset without a key, used below, starts a new
            // entry.
            store->DataReset(key);
            store->_data[items::Items::kCount] += 1;
            store->DatabaseSave(key);
        } else {
            store->DataReset();
            store->_data[items::Items::kCount] = 1;
            store->_data[items::Items::kLevel] = 0;
            store->_data[items::Items::kItemNum] = itemNum;
            store->DatabaseSave();
        }
        Line(type == items::ItemType::Scroll ? "scroll" : "potion");
        return;
    }
    // A type that is neither stackable nor equipment is left out of the store, and no line is
    // shown.
    if (!items::ItemType::IsEquipment(type)) return;
    store->DataReset();
    // Both ends are included, so the stat is one of -2, -1, 0, 1 or 2.
    store->_data[items::Items::kEnchantStat] = core::Random::RangeInclusive(-2, 2);
    store->_data[items::Items::kLevel] = level;
    store->_data[items::Items::kItemNum] = itemNum;
    store->DatabaseSave();
    // Only grades from kTreasureGrade up count towards progress, and the record is saved after the
    // counter has moved.
    if (level >= run::AchievementRules::kTreasureGrade)
        if (persistence::Database* record = persistence::Database::Instance()) {
            run::ProgressCounter::EquipmentPickedUp(level);
            record->DataSaving();
        }
    if (ui::InfoText* line = ui::InfoText::Instance()) line->Info(level, "item");
}

}  // namespace world
