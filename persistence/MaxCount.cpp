#include "persistence/MaxCount.h"

#include "persistence/Database.h"

namespace persistence {

void MaxCount::Update() {
    Database* db = Database::Instance();
    if (!db || !db->loaded) return;
    if (db->Coin() >= coinMax) {
        db->SetCoin(coinMax);
        db->DataSave("Coin", db->Coin());
        db->DataSaving();
    }
}

}  // namespace persistence
