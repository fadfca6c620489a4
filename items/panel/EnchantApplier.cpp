/*
 * Carries out on the game what the pure rules have decided. Apply works through an EnchantOutcome
 * in a fixed order: scrolls, coins, effect, notices, sounds, the changed item, quests and
 * achievements, and then the commit of the record. Item edits share the store's one _data buffer,
 * prepared by DataReset and written by DatabaseSave, so one edit must finish before the next
 * begins. Deleting a stack shifts later keys, which is why Apply tracks the item's key and returns
 * it.
 */
#include "items/panel/EnchantApplier.h"

#include "engine/GameObject.h"
#include "items/Items.h"
#include "items/panel/Option.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "run/DailyCheck.h"
#include "run/ProgressCounter.h"
#include "ui/PanelManager.h"
#include "ui/Sfx.h"

namespace items {
namespace {

// The achievement a successful improvement counts toward.
int AchievementOf(EnchantOutcome::Improvement improvement) {
    using run::AchievementRules;
    switch (improvement) {
        case EnchantOutcome::Improvement::Enchant: return AchievementRules::kEnchants;
        case EnchantOutcome::Improvement::Upgrade: return AchievementRules::kUpgrades;
        case EnchantOutcome::Improvement::PowerUp: return AchievementRules::kPowerUps;
        case EnchantOutcome::Improvement::Magic: return AchievementRules::kMagic;
    }
    return AchievementRules::kEnchants;
}

}  // namespace

const Items* EnchantApplier::FirstOf(std::int32_t itemNum) {
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!store) return nullptr;
    for (const Items& item : store->itemList)
        if (item.itemNum == itemNum) return &item;
    return nullptr;
}

const Items* EnchantApplier::Shown() {
    const Option* option = Option::Instance();
    return option ? option->Current() : nullptr;
}

std::int32_t EnchantApplier::Coin() {
    const persistence::Database* record = persistence::Database::Instance();
    return record ? record->Coin() : 0;
}

int EnchantApplier::EnchantEvent() { return run::DailyCheck::Events().enchantEvent; }

int EnchantApplier::GoldEvent() { return run::DailyCheck::Events().goldEvent; }

std::int32_t EnchantApplier::UseUpOne(std::int32_t itemNum) {
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    const Items* scroll = FirstOf(itemNum);
    if (!store || !scroll) return -1;
    // Copied out first, because the pointer reaches into itemList and is good only until the list
    // changes.
    const std::int32_t key = scroll->key;
    store->DataReset(key);
    store->_data[Items::kCount] -= 1;
    store->DatabaseSave(key);
    // A stack of 3 is saved with 2 and stays; a stack of 1 is saved with 0 and then deleted, the
    // case that returns its key.
    if (store->_data[Items::kCount] > 0) return -1;
    store->DataDelete(key);
    return key;
}

EnchantApplier::Applied EnchantApplier::Apply(const EnchantOutcome& outcome, std::int32_t itemKey) {
    Applied applied;
    applied.itemKey = itemKey;
    ui::PanelManager* notices = ui::PanelManager::Instance();

    // A refusal ends here, before a scroll, coin or quest is touched, and hands the key back
    // unchanged.
    if (!outcome.attempted) {
        for (const std::string& key : outcome.notices) Option::ItemNotice(key);
        return applied;
    }

    persistence::Database* record = persistence::Database::Instance();
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    ui::Sfx* sfx = ui::Sfx::Instance();

    // Scrolls first: a deleted stack before the item moves the item one key down.
    for (std::int32_t scroll : outcome.scrollsUsed) {
        const std::int32_t deleted = UseUpOne(scroll);
        if (deleted < 0) continue;
        applied.stackEmptied = true;
        // Compared with the key as already lowered: with the item at 7, deleting 3 makes it 6; a
        // second stack then deleted at 5 makes it 5, while one at 7 leaves it at 6.
        if (deleted < applied.itemKey) applied.itemKey -= 1;
    }
    if (record && outcome.coinCost != 0) {
        record->SetCoin(record->Coin() - outcome.coinCost);
        record->DataSave("Coin", record->Coin());
    }
    if (outcome.effect) {
        // The effect shows before the notice, so the result notice stays 2.2 s.
        if (notices)
            if (engine::GameObject* effect = notices->enchantEffectPanel.Get()) notices->ClickPanel(effect);
        if (sfx) sfx->PlayEnchanting();
    }
    for (const std::string& key : outcome.notices) Option::ItemNotice(key);
    if (sfx) {
        if (outcome.sound == EnchantOutcome::Sound::Success) sfx->PlaySuccess();
        if (outcome.sound == EnchantOutcome::Sound::Fail) sfx->PlayFail();
    }
    if (outcome.storeItem && store) {
        store->DataReset(applied.itemKey);
        // The outcome holds its own copy of the item, so the scroll deletions cannot disturb it.
        // It replaces the whole buffer and must go under the adjusted key, or it would overwrite a
        // neighbour.
        store->_data = outcome.item.StoredFields();
        store->DatabaseSave(applied.itemKey);
    }
    for (int quest : outcome.quests) run::ProgressCounter::CountQuest(quest);
    // Quests listed in the outcome count whatever the result, the achievement only on success.
    if (outcome.success) run::ProgressCounter::RaiseAchievement(AchievementOf(outcome.improvement));
    if (record) record->DataSaving();

    // A used-up stack: refresh the bag tabs and close the detail panel, which also keeps
    // it from showing another item under the old key.
    if (applied.stackEmptied)
        if (Option* option = Option::Instance()) {
            option->key = applied.itemKey;
            option->ChangeInven();
            option->ClosePanel();
        }
    return applied;
}

}  // namespace items
