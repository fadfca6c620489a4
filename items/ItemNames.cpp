/*
 * Answers what the item panels should print for a grade, type, stat or magic option. The text
 * lookups share Pick, which shifts the number to a table index, checks the range and chooses the
 * language on each call. A number outside its table gives empty text, or white for a colour, so
 * callers need no check of their own.
 */
#include "items/ItemNames.h"

#include <array>

#include "core/PlayerLanguage.h"
#include "items/ItemType.h"

namespace items {
namespace {

struct Pair {
    const char* ko;
    const char* en;
};

// `first` is the number belonging to the table's first entry. For types, which start at 1, type 3
// lands on index 2, "Weapon".
template <std::size_t N>
std::string Pick(const std::array<Pair, N>& table, int index, int first) {
    const int i = index - first;
    // The size is cast to int to keep the comparison signed; a negative index is caught by the
    // first half.
    if (i < 0 || i >= static_cast<int>(N)) return {};
    const Pair& p = table[static_cast<std::size_t>(i)];
    return core::PlayerLanguage::Pick(p.ko, p.en);
}

// Position is the grade number. ItemGrade keeps the same names in its own table, so a change here
// belongs there too.
constexpr std::array<Pair, 7> kGrades = {{{"일반", "Normal"},
                                          {"레어", "Rare"},
                                          {"에픽", "Epik"},
                                          {"유니크", "Unique"},
                                          {"레전드리", "Legendary"},
                                          {"신화", "Mythic"},
                                          {"파멸", "Ruin"}}};

// Ordered by type number from ItemType::kFirst; inserting an entry would shift the names of all
// types after it.
constexpr std::array<Pair, 13> kTypes = {{{"주문서", "Scroll"},
                                          {"포션", "Potion"},
                                          {"무기", "Weapon"},
                                          {"방패", "Shield"},
                                          {"갑옷", "Armor"},
                                          {"투구", "Helmet"},
                                          {"장갑", "Gloves"},
                                          {"신발", "Shoes"},
                                          {"망토", "Cloak"},
                                          {"귀걸이", "EarAcc"},
                                          {"목걸이", "Pendant"},
                                          {"반지", "Ring"},
                                          {"벨트", "Belt"}}};

// Kinds start at 1, so kind 1 is "Combat" and kind 12 "Drop Rate". Percent_Magic tests these kinds
// by number and must follow any reordering.
constexpr std::array<Pair, 12> kMagic = {{{"전투력", "Combat"},
                                          {"방어력", "Defense"},
                                          {"HP", "HP"},
                                          {"MP", "MP"},
                                          {"이동속도", "Move"},
                                          {"회피", "Avoid"},
                                          {"크리티컬", "Crit"},
                                          {"크리티컬데미지", "Crit Damage"},
                                          {"스킬데미지", "Skill Damage"},
                                          {"추가경험치", "Bonus Exp"},
                                          {"추가코인", "Bonus Coin"},
                                          {"드롭률증가", "Drop Rate"}}};

}  // namespace

std::string ItemNames::Level(int level) { return Pick(kGrades, level, 0); }

engine::Color ItemNames::Color(int level) {
    static constexpr std::array<engine::Color, 7> kColors = {
        engine::Color::Bytes(255, 255, 255), engine::Color::Bytes(78, 124, 255), engine::Color::Bytes(153, 104, 248),
        engine::Color::Bytes(255, 204, 0),   engine::Color::Bytes(204, 255, 0),  engine::Color::Bytes(0, 255, 255),
        engine::Color::Bytes(255, 0, 0)};
    // The limit 6 is the last index of the colour array and has to move with its size.
    if (level < 0 || level > 6) return engine::Color::White();
    return kColors[static_cast<std::size_t>(level)];
}

std::string ItemNames::Type(int type) { return Pick(kTypes, type, ItemType::kFirst); }

std::string ItemNames::StatName(int type) {
    if (type == ItemType::Scroll) return core::PlayerLanguage::Pick("+스텟", "+Stat");
    // Equipment whose stat is not a percentage shares one name; the remaining equipment types go
    // on to the table below.
    if (ItemType::IsEquipment(type) && !ItemType::IsHalfPercent(type))
        return core::PlayerLanguage::Pick("전투력", "Combat");
    static constexpr std::array<Pair, 5> kPercent = {{{"회피", "Avoid"},
                                                      {"크리티컬", "Crit"},
                                                      {"크리티컬데미지", "CritDamage"},
                                                      {"스킬데미지", "Skill Damage"},
                                                      {"추가경험치", "Bonus Exp"}}};
    // Counted from Cloak: Ring is type 12, so 12 - 9 = 3 gives "Skill Damage". A potion, type 2,
    // falls below the table and gets empty text.
    return Pick(kPercent, type, ItemType::Cloak);
}

std::string ItemNames::Percent_StatName(int type) { return ItemType::IsHalfPercent(type) ? "%" : ""; }

std::string ItemNames::MagicEnchant(int kind) { return Pick(kMagic, kind, 1); }

// Kind 11, "Bonus Coin", is left out on purpose of the range: it is shown without a percent mark
// between two kinds that have one.
std::string ItemNames::Percent_Magic(int kind) { return (kind >= 5 && kind <= 10) || kind == 12 ? "%" : ""; }

}  // namespace items
