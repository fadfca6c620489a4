/*
 * Looks through a dumped game state for values that cannot be right and returns one line of text
 * for each. Problems walks the record, the player, the monsters and the items in turn, and the
 * small helpers append to the shared list. Missing sections and members are passed over, so a
 * state from a scene without a player yields no complaint about one.
 */
#include "flow/StateCheck.h"

#include <set>

namespace flow {
namespace {

using nlohmann::json;

// The pointer leads into `object`, so it holds only while that value lives unchanged.
const json* Member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// `object.key` must be a number when the object exists (a NaN or an infinity reads null).
void Finite(const json& object, const std::string& path, const char* key, std::vector<std::string>& out) {
    const json* v = Member(object, key);
    if (v && !v->is_number()) out.push_back(path + "." + key + " is " + v->dump() + ", not a number");
}

void AtLeast(const json& object, const std::string& path, const char* key, int low, std::vector<std::string>& out) {
    const json* v = Member(object, key);
    // Values that are not numbers are skipped here; 0 passes a limit of 0, and -1 is reported.
    if (v && v->is_number() && v->get<double>() < low)
        out.push_back(path + "." + key + " is " + v->dump() + ", below " + std::to_string(low));
}

}  // namespace

std::vector<std::string> StateCheck::Problems(const json& state) {
    std::vector<std::string> out;
    const json* record = Member(state, "record");
    if (record && record->is_object())
        for (const char* money : {"coin", "cash", "dice"}) AtLeast(*record, "record", money, 0, out);

    const json* player = Member(state, "player");
    if (player && player->is_object()) {
        for (const char* key : {"x", "y", "vx", "vy"}) Finite(*player, "player", key, out);
        // The level means something once a character plays.
        const json* lv = record ? Member(*record, "lv") : nullptr;
        // Both ends are allowed, so level 1 and level kMaxLevel pass.
        if (lv && lv->is_number() && (lv->get<double>() < 1 || lv->get<double>() > kMaxLevel))
            out.push_back("record.lv is " + lv->dump() + ", outside 1 to " + std::to_string(kMaxLevel));
    }

    const json* monsters = Member(state, "monsters");
    if (monsters && monsters->is_array())
        for (std::size_t i = 0; i < monsters->size(); ++i)
            for (const char* key : {"x", "y", "hp"})
                Finite((*monsters)[i], "monsters[" + std::to_string(i) + "]", key, out);

    const json* items = Member(state, "items");
    if (items && items->is_array()) {
        std::set<std::string> keys;
        for (std::size_t i = 0; i < items->size(); ++i) {
            const json& item = (*items)[i];
            const std::string path = "items[" + std::to_string(i) + "]";
            AtLeast(item, path, "count", 0, out);
            // Keys are compared by their JSON text, so the number 5 and the string "5" count as
            // different. If items 0 and 2 share a key, the message names items[2]. Items without a
            // key are not compared.
            if (const json* key = Member(item, "key"); key && !keys.insert(key->dump()).second)
                out.push_back(path + ".key " + key->dump() + " is used by an earlier item too");
        }
    }
    return out;
}

}  // namespace flow
