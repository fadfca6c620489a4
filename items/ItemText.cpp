/*
 * Builds the display strings for one item record, reading its fields without changing them. Lines
 * makes every string in one pass, taking StatValue for the stat and Thousands for the price;
 * strings that do not apply to the item's kind stay empty. The record's catalogue fields must be
 * filled by Items::Item beforehand, since type, stat and names are used as found.
 */
#include "items/ItemText.h"

#include "core/PlayerLanguage.h"
#include "items/ItemNames.h"
#include "items/ItemType.h"
#include "items/Items.h"

namespace items {

std::string ItemText::StatValue(const Items& item) {
    const std::int32_t total = item.stat + item.enchantStat + item.power;
    if (!ItemType::IsHalfPercent(ItemType::Of(item.itemNum))) return std::to_string(total);
    // Accessories count half: an odd total ends in ".5". Integer arithmetic keeps float
    // rounding out of the text.
    std::string whole = std::to_string(total / 2);
    if (total % 2 == 0) return whole;
    // Dividing -1 by 2 truncates to 0 and drops the sign, so -1 needs this to read -0.5; -3 gives
    // -1 and then -1.5 unaided.
    if (total < 0 && total / 2 == 0) whole = "-0";
    return whole + ".5";
}

std::string ItemText::Thousands(std::int64_t value) {
    if (value == 0) return {};
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the lowest int64 value defined, as its magnitude does
    // not fit a signed one.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in where a multiple of three digits remains: 1234 has n = 4, so it lands
        // before i = 1.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return negative ? "-" + out : out;
}

ItemLines ItemText::Lines(const Items& item, std::int32_t priceSell, std::int32_t level) {
    using core::PlayerLanguage;
    ItemLines l;
    const std::string grade = ItemNames::Level(item.level);
    l.names = "[" + grade + "]" + item.names;
    l.namesColor = ItemNames::Color(item.level);
    l.type = PlayerLanguage::Pick("종류: ", "Type: ") + ItemNames::Type(item.type);
    l.itemLevelText = PlayerLanguage::Pick("등급: ", "Level: ") + grade;
    l.price = PlayerLanguage::Pick("판매:    ", "Sell:    ") + Thousands(priceSell);
    if (ItemType::IsEquipment(item.type)) {
        l.equipmentLv = PlayerLanguage::Pick("레벨제한: ", "REQ Lv: ") + std::to_string(item.equipLv);
        l.equipmentLvColor = level >= item.equipLv ? engine::Color::White() : engine::Color::Bytes(255, 0, 0);
        l.stat = ItemNames::StatName(item.type) + ": " + StatValue(item) + ItemNames::Percent_StatName(item.type);
        l.enchantLast =
            PlayerLanguage::Pick("강화가능횟수: ", "Number of upgradeable: ") + std::to_string(10 - item.enchantSlot);
    } else {
        l.count = std::to_string(item.count);
        l.desc = PlayerLanguage::Pick("설명: ", "Desc: ") + item.desc;
    }
    // The first kind alone decides; when it is set, all three lines are built, even for a second
    // or third kind of 0.
    l.magicShown = item.magicType1 != 0;
    if (l.magicShown) {
        const auto line = [](int kind, int value) {
            return ItemNames::MagicEnchant(kind) + " " + std::to_string(value) + ItemNames::Percent_Magic(kind);
        };
        l.magic1 = line(item.magicType1, item.magicVal1);
        l.magic2 = line(item.magicType2, item.magicVal2);
        l.magic3 = line(item.magicType3, item.magicVal3);
    }
    return l;
}

}  // namespace items
