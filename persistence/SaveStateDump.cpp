/*
 * Exposes the character record and the item list to the state dump as JSON, and lets single record
 * fields be set by path. One table, built in Fields(), pairs each field name with a getter and a
 * setter: RecordSection walks it to read and SetRecord searches it to write, so a new row serves
 * both. Int, Masked, Array, Plain and Text build rows whose setters check index and value type
 * before they touch the record. Items are read only here.
 */
#include "persistence/SaveStateDump.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/automation/StateDump.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"

namespace persistence {
namespace {

using nlohmann::json;

/// One field of the record: how to read it into the dump and how to set it.
struct Field {
    // Serves as the JSON key in the dump and as the name in a "record." path. It must be unique in
    // the table, since SetRecord stops at the first match.
    const char* name;
    std::function<json(const Database&)> get;
    /// Sets element `index` (-1 for a scalar field); false when the value does not fit.
    std::function<bool(Database&, int index, const json& value)> set;
};

/// A whole-number field of type T read and written through `get` and `set`.
template <class T, class Get, class Set>
Field Int(const char* name, Get get, Set set) {
    // The accessors are captured by copy because the returned lambdas outlive this call.
    return {name, [get](const Database& d) { return json(get(d)); },
            [set](Database& d, int index, const json& v) {
                if (index != -1 || !v.is_number_integer()) return false;
                const std::int64_t wide = v.get<std::int64_t>();
                // The value is checked at 64 bits before it is narrowed: for an int32 field
                // 3000000000 is refused instead of turning into -1294967296.
                if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max()) return false;
                set(d, static_cast<T>(wide));
                return true;
            }};
}

/// A masked field, through its accessor pair.
template <class T>
Field Masked(const char* name, T (Database::*get)() const, void (Database::*set)(T)) {
    // T comes from the accessor pair, so the range check in Int follows the type the accessors
    // use. Going through them leaves the masking to Database.
    return Int<T>(
        name, [get](const Database& d) { return (d.*get)(); }, [set](Database& d, T v) { (d.*set)(v); });
}

// N is deduced from the member, so the bounds follow the array's declaration. The getter yields
// the whole array, but the setter changes one element and refuses -1, the index of a path without
// brackets.
template <std::size_t N>
Field Array(const char* name, std::array<std::int32_t, N> Database::*member) {
    return {name, [member](const Database& d) { return json((d.*member)); },
            [member](Database& d, int index, const json& v) {
                if (index < 0 || index >= static_cast<int>(N) || !v.is_number_integer()) return false;
                (d.*member)[static_cast<std::size_t>(index)] = v.get<std::int32_t>();
                return true;
            }};
}

Field Plain(const char* name, std::int32_t Database::*member) {
    // Wrapping the bare member in lambdas gives it the same index and range checks as a masked
    // field.
    return Int<std::int32_t>(
        name, [member](const Database& d) { return d.*member; },
        [member](Database& d, std::int32_t v) { d.*member = v; });
}

Field Text(const char* name, std::string Database::*member) {
    return {name, [member](const Database& d) { return json(d.*member); },
            [member](Database& d, int index, const json& v) {
                if (index != -1 || !v.is_string()) return false;
                d.*member = v.get<std::string>();
                return true;
            }};
}

const std::vector<Field>& Fields() {
    // Built on the first call and reused afterwards. The rows hold member pointers and accessors,
    // not a Database, so the table does not depend on which instance is current.
    static const std::vector<Field> fields{
        Plain("slot", &Database::slot),
        {"loaded", [](const Database& d) { return json(d.loaded); },
         [](Database& d, int index, const json& v) {
             // Only JSON true or false fits; the numbers 0 and 1 are refused.
             if (index != -1 || !v.is_boolean()) return false;
             d.loaded = v.get<bool>();
             return true;
         }},
        Array("characterSlot", &Database::characterSlot),
        Masked("cash", &Database::Cash, &Database::SetCash),
        Masked("coin", &Database::Coin, &Database::SetCoin),
        Masked("dice", &Database::Dice, &Database::SetDice),
        Masked("lv", &Database::Lv, &Database::SetLv),
        Masked("hp", &Database::Hp, &Database::SetHp),
        Masked("mp", &Database::Mp, &Database::SetMp),
        Masked("exp", &Database::Exp, &Database::SetExp),
        Plain("map", &Database::map),
        Array("quest", &Database::quest),
        Array("questClear", &Database::questClear),
        Array("achievements", &Database::achievements),
        Plain("dailyRewardCheck", &Database::dailyRewardCheck),
        Array("dailyReward", &Database::dailyReward),
        Array("bossRaid", &Database::bossRaid),
        Array("goldenTemple", &Database::goldenTemple),
        Masked("slotCount_0", &Database::SlotCount_0, &Database::SetSlotCount_0),
        Masked("slotCount_1", &Database::SlotCount_1, &Database::SetSlotCount_1),
        Masked("slotCount_2", &Database::SlotCount_2, &Database::SetSlotCount_2),
        Masked("slotCount_3", &Database::SlotCount_3, &Database::SetSlotCount_3),
        Plain("playerImage", &Database::playerImage),
        Array("button", &Database::button),
        Array("pet", &Database::pet),
        Plain("hpPotion", &Database::hpPotion),
        Plain("mpPotion", &Database::mpPotion),
        Plain("tutorial", &Database::tutorial),
        Plain("review", &Database::review),
        Plain("autoPotionHp", &Database::autoPotionHp),
        Plain("autoPotionMp", &Database::autoPotionMp),
        Plain("expShield", &Database::expShield),
        Text("loginTime", &Database::loginTime),
        Text("adTime", &Database::adTime),
        Text("cloudTime", &Database::cloudTime),
        Text("uid", &Database::uid),
        Text("banned", &Database::banned),
        Text("log", &Database::log),
        Plain("listCount", &Database::listCount),
    };
    return fields;
}

json RecordSection() {
    const Database* db = Database::Instance();
    // With no record the section is null, which a reader can tell from an object of fields; the
    // items section gives an empty array instead.
    if (!db) return nullptr;
    json out = json::object();
    for (const Field& f : Fields()) out[f.name] = f.get(*db);
    return out;
}

json ItemsSection() {
    const ItemDatabase* list = ItemDatabase::Instance();
    if (!list) return json::array();
    json out = json::array();
    for (const items::Items& r : list->itemList) {
        // Each inner pair starts with a string, so nlohmann::json builds an object from this list
        // and not an array of arrays.
        out.push_back({{"key", r.key},
                       {"itemNum", r.itemNum},
                       {"type", r.type},
                       {"names", r.names},
                       {"stat", r.stat},
                       {"price", r.price},
                       {"equipLv", r.equipLv},
                       {"count", r.count},
                       {"enchant", r.enchant},
                       {"enchantSlot", r.enchantSlot},
                       {"enchantStat", r.enchantStat},
                       {"level", r.level},
                       {"locks", r.locks},
                       {"equipment", r.equipment},
                       {"power", r.power},
                       {"known", r.known},
                       {"text", ItemDatabase::StoredText(r.StoredFields())}});
    }
    return out;
}

// Expects a path that starts with "record.": those seven characters are dropped without a check,
// and substr throws if the path is shorter.
bool SetRecord(const std::string& path, const json& value, std::string& error) {
    Database* db = Database::Instance();
    if (!db) {
        error = "there is no character record";
        return false;
    }
    // "record.<field>" or "record.<field>[i]"
    std::string name = path.substr(std::string("record.").size());
    // Stays -1 when the path has no brackets, the value the scalar setters require and the array
    // setters refuse.
    int index = -1;
    if (auto open = name.find('['); open != std::string::npos && name.back() == ']') {
        try {
            // For "quest[12]" open is 5 and the size 9, so this reads two characters from position
            // 6 and gets 12; the name is then cut to "quest". Empty brackets or a number too large
            // for int make stoi throw, which is reported as a bad index.
            index = std::stoi(name.substr(open + 1, name.size() - open - 2));
        } catch (const std::exception&) {
            error = "bad index in " + path;
            return false;
        }
        name.resize(open);
    }
    for (const Field& f : Fields()) {
        if (name != f.name) continue;
        // A setter that returns false has left the record as it was, so the refusal can be
        // reported without undoing anything.
        if (f.set(*db, index, value)) return true;
        error = "value " + value.dump() + " does not fit " + path;
        return false;
    }
    error = "the record has no field " + name;
    return false;
}

}  // namespace

void AddSaveSections(engine::StateDump& dump) {
    dump.AddSection("record", RecordSection);
    dump.AddSection("items", ItemsSection);
    // This prefix must stay the same text that SetRecord strips from the path.
    dump.AddSetter("record.", SetRecord);
}

}  // namespace persistence
