#pragma once
// The naming tables of items, in the player's language: grade names and colours, type
// names, stat names and their percent marks, and magic option names and their marks.
#include <string>

#include "engine/Math.h"

namespace items {

/// Text tables shown by the item panels, bag slots, drops and the ranking view.
class ItemNames {
public:
    /// Grade name of `level` 0..6 ("일반"/"Normal" ... "파멸"/"Ruin"); empty for others.
    static std::string Level(int level);
    /// Grade colour of `level` 0..6; white for any other number. Alpha 255.
    static engine::Color Color(int level);
    /// Type name of types 1..13 ("주문서"/"Scroll" ... "벨트"/"Belt"); empty for others.
    static std::string Type(int type);
    /// Stat name by item type; empty for types with none.
    static std::string StatName(int type);
    /// "%" for types 9..13, else empty.
    static std::string Percent_StatName(int type);
    /// Magic option name of kinds 1..12; empty for others.
    static std::string MagicEnchant(int kind);
    /// "%" for magic kinds 5..10 and 12, else empty.
    static std::string Percent_Magic(int kind);
};

}  // namespace items
