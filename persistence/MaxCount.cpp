/*
 * Answers cap queries from the live instance, or with kCurrencyCap when there is none, and pulls
 * excess coins back.
 */
#include "persistence/MaxCount.h"

#include "persistence/Database.h"

namespace persistence {

std::int64_t MaxCount::CoinCeiling() {
    const MaxCount* caps = Instance();
    return caps ? caps->coinMax : kCurrencyCap;
}

std::int64_t MaxCount::CashCeiling() {
    const MaxCount* caps = Instance();
    return caps ? caps->cashMax : kCurrencyCap;
}

std::int64_t MaxCount::DiceCeiling() {
    const MaxCount* caps = Instance();
    return caps ? caps->diceMax : kCurrencyCap;
}

void MaxCount::Update() {
    Database* db = Database::Instance();
    if (!db || !db->loaded) return;
    // With coinMax at 99,999,999, a total of 100,000,500 is set to 99,999,999 and then saved.
    if (db->Coin() >= coinMax) {
        db->SetCoin(coinMax);
        db->DataSave("Coin", db->Coin());
        db->DataSaving();
    }
}

}  // namespace persistence
