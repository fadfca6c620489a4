/*
 * Holds the fixed table of event lines and looks rows up by key. Find and Entries hand out a
 * pointer and a view into one constant table, built at first use, so callers may keep them for the
 * rest of the run.
 */
#include "ui/InfoTexts.h"

#include <vector>

namespace ui {
namespace {

const std::vector<InfoEntry>& InfoTable() {
    static const std::vector<InfoEntry> table{
        {"welcome", {"Quorvale 에 오신것을 환영합니다 :)", "welcome to Quorvale :)"}},
        {"coin", {"코인을 획득했습니다", "Get a coin"}},
        {"exp", {"경험치를 획득했습니다", "exp get"}},
        {"item", {"등급 장비를 획득했습니다", "grade equipment get"}},
        {"potion", {"포션을 획득했습니다", "Get a potion"}},
        {"scroll", {"주문서를 획득했습니다", "Get a scroll"}},
        {"inventoryFull", {"가방이 가득찼습니다", "Inventory is full"}},
        {"notEnoughPotion", {"포션이 부족합니다", "Not enough potion"}},
        {"notEnoughMp", {"MP가 부족합니다", "Not enough mp"}},
        {"tooFar", {"거리가 너무 멉니다", "Too far"}},
    };
    return table;
}

}  // namespace

// Scans in table order and stops at the first match, so a second row with the same key would never
// be found.
const InfoEntry* InfoTexts::Find(std::string_view key) {
    for (const InfoEntry& e : InfoTable())
        if (e.key == key) return &e;
    return nullptr;
}

std::span<const InfoEntry> InfoTexts::Entries() { return InfoTable(); }

}  // namespace ui
