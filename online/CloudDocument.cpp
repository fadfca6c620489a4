/*
 * Translates between the local preference store and the cloud document that carries a player's
 * save. Build reads the store into a JSON map with account fields at the top and one nested map
 * for each used character slot. Apply goes the other way but only produces a Plan, a list of
 * checked writes or the reason there is none, and WriteInto then carries the plan out. Both
 * directions walk the same field tables, so a field added to a table is both saved and restored.
 * SameContent compares a document that was sent with the one read back.
 */
#include "online/CloudDocument.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/SaveKeys.h"
#include "platform/DocumentDatabase.h"

namespace online {
namespace {

using nlohmann::json;
using persistence::Database;
using persistence::SaveKeys;

// The kind decides how a document value is checked and with which type it is written: Int fields
// end up as 32-bit integers, Text fields as strings.
enum class CloudKind { Int, Text };
struct CloudField {
    std::string name;
    CloudKind kind;
};

// Lengths of the record's arrays, which bound the indexed fields of the document.
constexpr int kSlots = static_cast<int>(std::tuple_size_v<decltype(Database::characterSlot)>);
// More item records than any bag can hold: a damaged count never makes an endless document.
constexpr int kMaxItemRecords = 10000;

// Adds numbered integer fields counting from zero: "slotcount" with a count of 4 gives slotcount_0
// to slotcount_3.
void Indexed(std::vector<CloudField>& out, const std::string& name, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) out.push_back({name + "_" + std::to_string(k), CloudKind::Int});
}

// The table is built on the first call and shared afterwards. Each name serves both as document
// field and as preference key, so renaming an entry here would cut it off from values already
// stored under the old name.
const std::vector<CloudField>& AccountFields() {
    static const std::vector<CloudField> fields = [] {
        std::vector<CloudField> out;
        Indexed(out, "characterslot", kSlots);
        for (const char* name : {"coin", "cash", "dice", "bmute", "smute", "review"})
            out.push_back({name, CloudKind::Int});
        for (const char* name : {"adtime", "cloudtime", "uid", "banned", "log"}) out.push_back({name, CloudKind::Text});
        return out;
    }();
    return fields;
}

// The fields of a slot map apart from "listcount" and the item records.
const std::vector<CloudField>& SlotFields() {
    static const std::vector<CloudField> fields = [] {
        std::vector<CloudField> out;
        for (const char* name : {"lv", "hp", "mp", "map"}) out.push_back({name, CloudKind::Int});
        out.push_back({"exp", CloudKind::Text});
        // The counts come from the arrays of the Database record, so changing the length of an
        // array there also changes which fields the document carries.
        Indexed(out, "quest", std::tuple_size_v<decltype(Database::quest)>);
        Indexed(out, "questclear", std::tuple_size_v<decltype(Database::questClear)>);
        out.push_back({"dailyrewardcheck", CloudKind::Int});
        Indexed(out, "dailyreward", std::tuple_size_v<decltype(Database::dailyReward)>);
        Indexed(out, "bossraid", std::tuple_size_v<decltype(Database::bossRaid)>);
        Indexed(out, "goldentemple", std::tuple_size_v<decltype(Database::goldenTemple)>);
        Indexed(out, "slotcount", 4);
        out.push_back({"playerimage", CloudKind::Int});
        Indexed(out, "button", std::tuple_size_v<decltype(Database::button)>);
        Indexed(out, "pet", std::tuple_size_v<decltype(Database::pet)>);
        for (const char* name : {"hppotion", "mppotion", "tutorial", "autopotionhp", "autopotionmp", "expshield"})
            out.push_back({name, CloudKind::Int});
        out.push_back({"logintime", CloudKind::Text});
        return out;
    }();
    return fields;
}

// Returns null for a name outside the table. Callers skip such names, so a document with unknown
// extra fields can still be applied.
const CloudField* FindField(const std::vector<CloudField>& fields, const std::string& name) {
    for (const CloudField& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

// A stored value as the document carries it; null when the key holds nothing that opens, so
// applying the document leaves that key out as well.
json StoredValue(platform::PreferenceStore& store, const std::string& key) {
    platform::PreferenceValue value;
    if (store.Find(key, &value) != platform::StoredState::Stored) return nullptr;
    // The stored type is kept as it is; the kind in the field table is not consulted when a
    // document is built, only when one is applied.
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* f = std::get_if<float>(&value)) return *f;
    return std::get<std::string>(value);
}

// A document value read as a decimal integer (a JSON whole number, or its text).
std::optional<std::int32_t> CloudInt(const json& value) {
    if (value.is_number_integer()) {
        const auto wide = value.get<std::int64_t>();
        // The range is tested in 64 bits before narrowing, so 2147483648 is refused rather than
        // turned into a negative number.
        if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(wide);
    }
    if (value.is_number_unsigned()) {
        const auto wide = value.get<std::uint64_t>();
        if (wide > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(wide);
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::int32_t out = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // The whole text must be used up: "12" gives 12, while "12a", " 12" and an empty text are
        // refused, as is a number too large for 32 bits.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return out;
    }
    return std::nullopt;
}

std::optional<std::string> CloudText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

// Adds the write of `field` with `value` to `plan`, or says why it cannot be applied.
void PlanField(CloudDocument::Plan& plan, const CloudField& field, const json& value, const std::string& key,
               const std::string& where) {
    // Null means the document has nothing for this field, so no write is planned and the value in
    // the store stays. StoredValue produces such nulls for keys it could not read.
    if (value.is_null()) return;
    if (field.kind == CloudKind::Int) {
        if (auto v = CloudInt(value)) plan.writes.emplace_back(key, *v);
        else plan.problem = where + field.name + " is not a whole number";
    } else {
        if (auto v = CloudText(value)) plan.writes.emplace_back(key, std::move(*v));
        else plan.problem = where + field.name + " is not a text";
    }
}

// The index of "<prefix><digits>", or -1.
int IndexAfter(const std::string& name, std::string_view prefix) {
    // A bare prefix such as "items_" has no digits after it and counts as no match; this also
    // makes sure that *first below points at a real character.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    int out = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, out);
    // Besides trailing characters and negative numbers, this refuses padded ones: "items_0" gives
    // 0, but "items_07" gives -1 and is treated as an unknown name.
    if (ec != std::errc() || end != last || out < 0 || *first == '+' || (*first == '0' && last - first > 1)) return -1;
    return out;
}

// Plans the writes for one character slot in three steps. The item count is settled first, because
// it decides which item records matter; then the entries of the map are checked one by one; last
// comes a test that no counted record is missing. The store is read only for the count, and the
// first problem ends the work.
void PlanSlot(CloudDocument::Plan& plan, int slot, const json& map, platform::PreferenceStore& store) {
    const std::string where = "slot_" + std::to_string(slot) + ".";
    if (!map.is_object()) {
        plan.problem = "slot_" + std::to_string(slot) + " is not a map";
        return;
    }
    // The item records that count are those below the slot's item count after the load.
    int items = store.GetInt(SaveKeys::Slot(slot, "listcount"), 0);
    // A null count is treated like an absent one, and the count already in the store then stays in
    // force.
    const bool countGiven = map.contains("listcount") && !map["listcount"].is_null();
    if (countGiven) {
        const auto count = CloudInt(map["listcount"]);
        // The accepted range runs from 1 to 10000, so 0 and 10001 both reject the slot and with it
        // the whole document.
        if (!count || *count < 1 || *count > kMaxItemRecords) {
            plan.problem = where + "listcount is not an item count";
            return;
        }
        items = *count;
        plan.writes.emplace_back(SaveKeys::Slot(slot, "listcount"), *count);
    }
    for (const auto& [name, value] : map.items()) {
        if (!plan.ok()) return;
        if (name == "listcount") continue;
        if (const int k = IndexAfter(name, "items_"); k >= 0) {
            // Records at or beyond the count are ignored without being checked: with a count of 3,
            // items_3 is skipped even if it is malformed. A null below the count is passed over
            // here and caught by the last loop when the document gives the count.
            if (k >= items || value.is_null()) continue;
            if (!value.is_string() || !CloudDocument::IsItemRecord(value.get_ref<const std::string&>())) {
                plan.problem = where + name + " is not an item record";
                return;
            }
            plan.writes.emplace_back(persistence::ItemDatabase::ItemKey(slot, k), value.get<std::string>());
            continue;
        }
        // Names that are neither item records nor in the slot table are ignored without a problem.
        if (const CloudField* field = FindField(SlotFields(), name))
            PlanField(plan, *field, value, SaveKeys::Slot(slot, name), where);
    }
    // A bag whose count names records the map does not hold would show stale or empty items.
    for (int k = 0; countGiven && plan.ok() && k < items; ++k) {
        const std::string name = "items_" + std::to_string(k);
        // This is asked only when the document brings its own count. Without one, records absent
        // from the map keep their stored values, which still belong to the stored count.
        if (!map.contains(name) || map[name].is_null()) plan.problem = where + name + " is missing";
    }
}

}  // namespace

// Fields without a readable value are put in as null rather than left out, so the document has an
// entry for each table field. Nothing in the store is changed.
json CloudDocument::Build(platform::PreferenceStore& store) {
    json doc = json::object();
    // This is a marker and not a time, which is why SameContent treats it apart from the other
    // values.
    doc["timestamp"] = platform::DocumentDatabase::ServerTimestamp();
    for (const CloudField& f : AccountFields()) doc[f.name] = StoredValue(store, f.name);
    for (int slot = 0; slot < kSlots; ++slot) {
        // An unused slot gets no map at all. Apply visits only the slots a document names, so it
        // leaves that slot's local data alone.
        if (store.GetInt(SaveKeys::Account("characterslot", slot)) == 0) continue;
        json map = json::object();
        for (const CloudField& f : SlotFields()) map[f.name] = StoredValue(store, SaveKeys::Slot(slot, f.name));
        const std::string countKey = SaveKeys::Slot(slot, "listcount");
        map["listcount"] = StoredValue(store, countKey);
        // The limit holds the loop to 10000 records when the stored count is damaged; a negative
        // count simply gives no records.
        const int items = std::min(store.GetInt(countKey, 0), kMaxItemRecords);
        for (int k = 0; k < items; ++k)
            map["items_" + std::to_string(k)] = StoredValue(store, persistence::ItemDatabase::ItemKey(slot, k));
        doc["slot_" + std::to_string(slot)] = std::move(map);
    }
    return doc;
}

// Checks a whole document and collects its writes without making any of them. The caller gets
// either a complete plan or a problem with an empty list, so a half-read document cannot mix with
// the local save.
CloudDocument::Plan CloudDocument::Apply(const json& document, platform::PreferenceStore& store) {
    Plan plan;
    if (!document.is_object()) {
        plan.problem = "the document is not a map of fields";
        return plan;
    }
    for (const auto& [name, value] : document.items()) {
        // The test at the top of each round stops at the first problem, so a later field cannot
        // replace the reason already given.
        if (!plan.ok()) break;
        if (const CloudField* field = FindField(AccountFields(), name)) {
            PlanField(plan, *field, value, name, "");
            continue;
        }
        const int slot = IndexAfter(name, "slot_");
        // Slot numbers past the record's length and null slots are skipped without a problem, like
        // unknown names.
        if (slot >= 0 && slot < kSlots && !value.is_null()) PlanSlot(plan, slot, value, store);
    }
    // Fields checked before the problem have already added their writes; clearing them means that
    // passing a failed plan to WriteInto changes nothing.
    if (!plan.ok()) plan.writes.clear();
    return plan;
}

// Each value is written with the setter of its own type, so later reads find the type they expect.
// Keys the plan does not mention keep what they had, since nothing is erased first.
void CloudDocument::WriteInto(const Plan& plan, platform::PreferenceStore& store) {
    for (const auto& [key, value] : plan.writes) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
        else if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        else store.SetString(key, std::get<std::string>(value));
    }
}

bool CloudDocument::SameContent(const json& sent, const json& read) {
    // Equal sizes, together with each sent name being found below, mean that neither document has
    // a field the other lacks.
    if (!sent.is_object() || !read.is_object() || sent.size() != read.size()) return false;
    for (const auto& [name, value] : sent.items()) {
        const auto it = read.find(name);
        if (it == read.end()) return false;
        // The marker that was sent comes back as an actual time, so the two can never be equal; it
        // is enough that a timestamp was read. This applies to top-level fields only, as nested
        // slot maps are compared whole.
        if (platform::DocumentDatabase::IsServerTimestamp(value)) {
            if (!platform::DocumentDatabase::IsTimestamp(*it)) return false;
        } else if (*it != value) {
            return false;
        }
    }
    return true;
}

// Accepts exactly 15 whole numbers, each followed by a comma, the last one included. The loop
// takes one number per comma, and start is left just behind the last comma found.
bool CloudDocument::IsItemRecord(const std::string& text) {
    int numbers = 0;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        std::int32_t value = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + comma;
        const auto [end, ec] = std::from_chars(first, last, value);
        // An empty place between two commas, a space, a stray letter or a number beyond 32 bits
        // makes the whole record invalid.
        if (first == last || ec != std::errc() || end != last) return false;
        ++numbers;
        start = comma + 1;
    }
    // If the final comma is missing, only 14 numbers are counted and start stops short of the end,
    // so the record is refused; text after the fifteenth comma fails the second test.
    return numbers == 15 && start == text.size();
}

}  // namespace online
