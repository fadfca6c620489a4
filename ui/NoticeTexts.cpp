/*
 * Maps short keys to notice texts in Korean and English, with a flag on the rows that also play
 * the confirmation sound. Both look-ups read one table that is built on first use and not changed
 * afterwards. PanelManager::Message takes a row from here and turns it into the line to show.
 */
#include "ui/NoticeTexts.h"

#include <vector>

namespace ui {
namespace {

const std::vector<NoticeEntry>& NoticeTable() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // row pointers from Find and the span from Entries stay valid. Rows without a third value keep
    // playsOk at its default, false.
    static const std::vector<NoticeEntry> table{
        {"locked", {"아이템이 잠겨있습니다", "The item is locked"}},
        {"equiped", {"먼저 장비를 해제해 주세요", "Unequipment first"}},
        {"full", {"인벤토리가 가득찼습니다", "Inventory is full"}},
        {"coinFull", {"코인이 가득찼습니다", "The Coin is full"}},
        {"gemFull", {"보석이 가득찼습니다", "The Gem is full"}},
        {"diceFull", {"다이스가 가득찼습니다", "The Dice is full"}},
        {"notEnoughItem", {"아이템이 부족합니다", "Not Enough Item"}},
        {"notEnoughScroll", {"주문서가 부족합니다", "Not Enough Enchant Scroll"}},
        {"notEnoughCoin", {"코인이 부족합니다", "Not Enough Coin"}},
        {"notEnoughGem", {"보석이 부족합니다", "Not Enough Gem"}},
        {"notEnoughDice", {"다이스가 부족합니다", "Not Enough Dice"}},
        {"scrollNotSelect", {"주문서를 선택해주세요", "Please select a Enchant"}},
        {"enchantFull", {"강화가능 횟수부족", "Not enough upgrades available"}},
        {"enchantSuccess", {"강화 성공", "Enchant Success"}},
        {"enchantFail", {"강화 실패", "Enchant Fail"}},
        {"levelMax", {"승급 최대치", "Level max"}},
        {"powerMax", {"파워 최대치", "Power max"}},
        {"sellSuccess", {"판매 완료", "Sale Completed"}, true},
        {"prevent", {"횟수감소 방지", "prevent count reduction"}},
        {"buySuccess", {"구매 완료", "Buy Completed"}, true},
        {"themaLocked", {"스테이지가 잠겨있습니다", "The stage is locked"}},
        {"notEnoughEquip", {"장착조건이 맞지않습니다", "Equipment condition is not correct"}},
        {"slotFull", {"슬롯확장 최대치입니다", "Maximum slot expansion"}},
        {NoticeTexts::kNotEnoughLevel, {"입장 레벨 ", "level requirement "}},
        {"notEnoughItemLevel", {"유니크등급부터 마법부여가 가능합니다", "Only Unique or higher is possible"}},
        {"notEnoughEnchant", {"+7 이상부터 가능합니다", "Only +7 or higher is possible"}},
        {"equipPotion", {"포션장착", "Potion equip"}},
        {"unequipPotion", {"포션해제", "Potion unequip"}},
        {"reward", {"보상 수령 완료", "Completed Receive Reward"}, true},
        {"questNotComplete", {"퀘스트가 완료되지 않았습니다", "The quest has not been completed"}},
        {"achievementsNotComplete", {"업적이 완료되지 않았습니다", "The achievements has not been completed"}},
        {"itemDestroy", {"파괴 완료", "Destroy Completed"}},
        // Our own: potions and scrolls are refused while the character lies defeated.
        {"dead", {"쓰러진 상태에서는 사용할 수 없습니다", "Cannot be used while defeated"}},
        // Our own: a pet already owned is not sold a second time.
        {"owned", {"이미 보유하고 있습니다", "Already owned"}},
    };
    return table;
}

}  // namespace

// Scans the table from the top and compares whole keys, case included: "coinFull" finds its row,
// "coinfull" gives null. With a duplicated key the upper row would win. Callers must check for
// null before using the row.
const NoticeEntry* NoticeTexts::Find(std::string_view key) {
    for (const NoticeEntry& e : NoticeTable())
        if (e.key == key) return &e;
    return nullptr;
}

// The span views the table's own storage; no row is copied.
std::span<const NoticeEntry> NoticeTexts::Entries() { return NoticeTable(); }

}  // namespace ui
