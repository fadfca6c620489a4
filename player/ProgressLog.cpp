/*
 * Reports a level-up to two services, either of which may be absent, and returns quietly when one
 * is. Write gathers the record's values at the moment of the call, with WornTexts supplying the
 * stored item texts and LevelName the last part of the document path. The one answer it listens
 * for is the end of the account write, which marks the record's log so that later calls skip that
 * write.
 */
#include "player/ProgressLog.h"

#include <cstdio>

#include "items/ItemType.h"
#include "items/Items.h"
#include "items/WornItems.h"
#include "online/Account.h"
#include "online/Services.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/Prefs.h"
#include "platform/Analytics.h"
#include "platform/DocumentDatabase.h"

namespace player {
namespace {
constexpr const char* kCollection = "userlogs";
}  // namespace

void ProgressLog::SendLevelUp(std::int32_t slot, std::int32_t level) {
    platform::Analytics* analytics = online::Services::Analytics();
    if (!analytics) return;
    analytics->LogEvent(platform::Analytics::kLevelUp, {{platform::Analytics::kCharacter, std::int64_t{slot}},
                                                        {platform::Analytics::kLevel, std::int64_t{level}}});
}

std::string ProgressLog::LevelName(std::int32_t level) {
    // The longest 32-bit value, -2147483648, takes 11 characters and a terminator, so 16 bytes
    // hold it. Level 7 gives 007, and 1000 stays 1000.
    char text[16];
    std::snprintf(text, sizeof text, "%03d", static_cast<int>(level));
    return text;
}

nlohmann::json ProgressLog::WornTexts(std::int32_t slot) {
    nlohmann::json equip = nlohmann::json::object();
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!store) return equip;
    // Keys carry the item type, not the slot position, and an empty slot leaves no key, so a
    // reader must not expect a full set.
    for (int position = 0; position < items::ItemType::kEquipmentSlots; ++position) {
        const int t = items::ItemType::OfEquipmentSlot(position);
        const items::Items* item = items::WornItem(store->itemList, t);
        if (!item) continue;
        // The text as it is stored, not as the record would write it now.
        const std::string text = persistence::Prefs::GetString(persistence::ItemDatabase::ItemKey(slot, item->key));
        if (!text.empty()) equip["equip" + std::to_string(t)] = text;
    }
    return equip;
}

void ProgressLog::Write(std::int32_t attack) {
    persistence::Database* db = persistence::Database::Instance();
    platform::DocumentDatabase* documents = online::Services::Documents();
    const online::Account* account = online::Services::CurrentAccount();
    // An empty id would leave the document path without its account part.
    if (!db || !documents || !account || account->userId.empty()) return;
    const std::int32_t level = db->Lv();
    if (level < kFirstLoggedLevel || level > kLastLoggedLevel) return;
    const std::string uid = account->userId;
    const std::string accountDoc = std::string(kCollection) + "/" + uid;

    // Until the callback has run, another level-up repeats this write with the same path and uid.
    if (db->log.empty()) {
        // Marked once the write has finished, whether it worked or not; never retried.
        documents->Set(accountDoc, nlohmann::json{{"uid", uid}}, [](const platform::DocumentResult&) {
            // The answer can arrive after this call has returned, so the record is looked up again
            // instead of keeping db, which may be gone by then.
            persistence::Database* record = persistence::Database::Instance();
            if (!record) return;
            record->log = "log";
            record->DataSave("log", std::string("log"));
            record->DataSaving();
        });
    }

    nlohmann::json fields{
        {"date", platform::DocumentDatabase::ServerTimestamp()},
        {"cash", db->Cash()},
        {"coin", db->Coin()},
        {"dice", db->Dice()},
        {"map", db->map},
        {"level", level},
        {"attack", attack},
        {"equip", WornTexts(db->slot)},
    };
    documents->Set(accountDoc + "/slot_" + std::to_string(db->slot) + "/" + LevelName(level), std::move(fields));
}

}  // namespace player
