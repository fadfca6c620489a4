/*
 * Reads the monster table from JSON, checks it and looks kinds up by name. Get() loads the file on
 * first use and keeps the result in an engine service; Load() reads the text and Parse() turns it
 * into kinds, bosses, temple monsters and one rare monster. Most bad values are reported and
 * replaced by a default, while an entry that is no object or has no name is left out. Names are
 * the lookup key across all four groups, so Parse() also reports repeated ones.
 */
#include "world/MonsterKinds.h"

#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "ui/Sfx.h"
#include "world/DropTables.h"

namespace world {

namespace {

/// The engine service holding the table read from the game's content.
struct LoadedKinds {
    // Empty means not read yet, which differs from a table that was read and turned out to hold no
    // kinds.
    std::optional<MonsterKinds> table;
};

/// A whole number of the node, checked to be within [min, max]; `fallback` otherwise.
std::int64_t GetInt64(const engine::ContentReader& r, const std::string& key, std::int64_t fallback, std::int64_t min,
                      std::int64_t max) {
    // The value is taken straight from the node rather than through one of the reader's getters,
    // so the key is announced to the reader here.
    r.Accept(key);
    const nlohmann::json& node = r.node();
    auto it = node.find(key);
    // A missing key silently takes the fallback; a wrong type or a value out of range is also
    // reported.
    if (it == node.end()) return fallback;
    // A number written with a fraction, even 5.0, is stored by the JSON library as a float and is
    // refused here.
    if (!it->is_number_integer()) {
        r.Error("\"" + key + "\": expected a whole number");
        return fallback;
    }
    const std::int64_t v = it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(max)
                               ? max + 1
                               : it->get<std::int64_t>();
    if (v < min || v > max) {
        r.Error("\"" + key + "\": must be " + std::to_string(min) + " to " + std::to_string(max));
        return fallback;
    }
    return v;
}

// The upper bound is the int32 maximum, so the narrowing cast loses nothing as long as the
// caller's fallback fits.
std::int32_t GetInt32(const engine::ContentReader& r, const std::string& key, std::int32_t fallback,
                      std::int32_t min = 0) {
    return static_cast<std::int32_t>(GetInt64(r, key, fallback, min, std::numeric_limits<std::int32_t>::max()));
}

// Each look field has its own default, so a partial look still yields a complete one.
art::MonsterLook ReadLook(const engine::ContentReader& r) {
    art::MonsterLook look;
    look.shape = r.GetString("shape", "slime");
    look.body = r.GetColor("body", engine::Color::Bytes(0x6f, 0xd1, 0x6a));
    look.accent = r.GetColor("accent", engine::Color::Bytes(0x2f, 0x7f, 0x2a));
    look.eye = r.GetColor("eye", engine::Color::Bytes(0x1b, 0x1b, 0x1b));
    look.size = r.GetFloat("size", 1.0f);
    // Written as a negated test so that NaN would fail it too.
    if (!(look.size > 0.0f)) {
        r.Error("\"size\": must be above 0");
        look.size = 1.0f;
    }
    r.ReportUnused();
    return look;
}

/// One kind; false (with the problem reported) when it cannot be used.
bool ReadKind(const engine::ContentReader& r, bool boss, MonsterKind& k) {
    // Only this check and the one for the name reject an entry. Later problems are reported, but
    // the kind stays in the table.
    if (!r.node().is_object()) {
        r.Error("expected an object");
        return false;
    }
    k.boss = boss;
    k.name = r.GetString("name");
    // Find() works by name, and an empty name also marks the absence of a rare kind, so a nameless
    // entry cannot be kept.
    if (k.name.empty()) {
        r.Error("\"name\": missing");
        return false;
    }
    k.region = static_cast<int>(GetInt64(r, "region", 1, 1, 10));
    k.lv = GetInt32(r, "lv", 1, 1);
    k.attack = GetInt32(r, "attack", 0);
    k.hp_Max = GetInt64(r, "hp_Max", 1, 1, std::numeric_limits<std::int64_t>::max());
    k.dropExp = GetInt32(r, "dropExp", 0);
    k.dropCoin = GetInt32(r, "dropCoin", 0);
    k.dropItemNum = GetInt32(r, "dropItemNum", 0);
    k.dieSound = GetInt32(r, "dieSound", 1);
    // The death sound and the drop table are reached by number when the monster dies.
    if (k.dieSound < 1 || k.dieSound > ui::Sfx::kNumbered)
        r.KeyError("dieSound", "no death sound \"PlayMonster_Die_" + std::to_string(k.dieSound) + "\"");
    // Must build the same name as Monster::Die(), which runs the table at death: dropItemNum 3
    // gives "DropEquip_3", or "DropBoss_3" for a boss. Checking it here reports a missing table on
    // loading instead of at the first kill.
    const std::string table = (boss ? "DropBoss_" : "DropEquip_") + std::to_string(k.dropItemNum);
    if (!DropTables::Find(table)) r.KeyError("dropItemNum", "no drop table \"" + table + "\"");
    k.move_speed = r.GetFloat("move_speed", 3.0f);
    // Bosses default to a larger size than ordinary monsters when the key is absent.
    k.bossSize = r.GetFloat("bossSize", boss ? 2.2f : 1.0f);
    k.look = ReadLook(r.Child("look"));
    if (boss) {
        for (const engine::ContentReader& a : r.Array("attacks")) {
            art::BossAttackLook attack;
            attack.look = a.GetString("look", "slash");
            attack.color = a.GetColor("color", engine::Color::Bytes(0xff, 0x70, 0x40));
            attack.size = a.GetVec2("size", {1.5f, 1.0f});
            attack.length = a.GetFloat("length", 0.8f);
            // A length of zero or less is reported, then replaced by the same 0.8 that a missing
            // key gets.
            if (!(attack.length > 0.0f)) {
                a.Error("\"length\": must be above 0");
                attack.length = 0.8f;
            }
            a.ReportUnused();
            k.attacks.push_back(std::move(attack));
        }
        // Reported before the fill-up, since afterwards the list has at least three entries. One
        // attack in the file ends up three times in the list; extra attacks beyond three are kept.
        // MonsterFormulas::BossSkill() picks among indices 0 to 2.
        if (k.attacks.size() < 3) r.Error("\"attacks\": a boss needs three attacks");
        // A boss always has three attack objects, so fill up with the last (or a default) look.
        while (k.attacks.size() < 3) k.attacks.push_back(k.attacks.empty() ? art::BossAttackLook{} : k.attacks.back());
    }
    // Has to follow all the reads above, because a key not yet read would count as unused.
    r.ReportUnused();
    return true;
}

}  // namespace

// Returns whatever could be read, even when there were problems. They are reported in any case,
// and also appended to errors when the caller passes a list, whose earlier lines are kept.
MonsterKinds MonsterKinds::Parse(std::string_view text, const std::string& source, std::vector<std::string>* errors) {
    MonsterKinds table;
    engine::ContentErrors problems;
    // The last argument turns exceptions off, so malformed text gives a discarded value, which is
    // tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.Add(source, "", "not a JSON object");
    } else {
        engine::ContentReader root(doc, source, "", problems);
        // Rejected entries are skipped, so a kind's position in the table can be lower than its
        // position in the file.
        for (const engine::ContentReader& r : root.Array("kinds")) {
            MonsterKind k;
            if (ReadKind(r, false, k)) table.kinds_.push_back(std::move(k));
        }
        for (const engine::ContentReader& r : root.Array("bosses")) {
            MonsterKind k;
            if (ReadKind(r, true, k)) table.bosses_.push_back(std::move(k));
        }
        for (const engine::ContentReader& r : root.Array("temple")) {
            MonsterKind k;
            if (ReadKind(r, false, k)) table.temple_.push_back(std::move(k));
        }
        // The rare kind is a single object, not an array. If it is missing or rejected, rare_
        // keeps its empty name, and that is the sign for "none" below and in Find().
        if (root.Has("rare")) {
            MonsterKind k;
            if (ReadKind(root.Child("rare"), false, k)) table.rare_ = std::move(k);
        }
        root.ReportUnused();
        // A name must pick one kind.
        std::vector<const MonsterKind*> all;
        // These pointers go into the table's own vectors, so they may be collected only after the
        // last push_back; a later one could move the elements.
        for (const MonsterKind& k : table.kinds_) all.push_back(&k);
        for (const MonsterKind& k : table.bosses_) all.push_back(&k);
        for (const MonsterKind& k : table.temple_) all.push_back(&k);
        if (!table.rare_.name.empty()) all.push_back(&table.rare_);
        // Compares each pair once, across groups as well. A name used three times gives three
        // reports. Duplicates stay in the table, and Find() returns the first.
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (all[i]->name == all[j]->name)
                    problems.Add(source, "", "kind \"" + all[i]->name + "\" is defined twice");
    }
    if (errors) errors->insert(errors->end(), problems.lines().begin(), problems.lines().end());
    problems.Report();
    return table;
}

// An unreadable file is reported and gives an empty table, so callers get a usable object either
// way.
MonsterKinds MonsterKinds::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::ContentErrors problems;
        problems.Add(path, "", "cannot read the monster kinds");
        problems.Report();
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// Without a running engine there is no service to hold a table, so a shared empty one is returned
// and nothing is read.
const MonsterKinds& MonsterKinds::Get() {
    static const MonsterKinds kEmpty;
    if (!engine::Engine::HasCurrent()) return kEmpty;
    LoadedKinds& loaded = engine::Engine::Current().Service<LoadedKinds>();
    // A failed load also fills the optional, so the file is not tried again on each call.
    if (!loaded.table) loaded.table = Load(engine::SceneLoader::ContentPath("monsters/kinds.json"));
    return *loaded.table;
}

// Searches kinds, bosses, temple and then the rare one, and gives nullptr when nothing matches.
// The pointer leads into this table, so it must not outlive it.
const MonsterKind* MonsterKinds::Find(std::string_view name) const {
    for (const MonsterKind& k : kinds_)
        if (k.name == name) return &k;
    for (const MonsterKind& k : bosses_)
        if (k.name == name) return &k;
    for (const MonsterKind& k : temple_)
        if (k.name == name) return &k;
    // The check for an empty name keeps a search for "" from returning a rare kind that was never
    // defined.
    if (!rare_.name.empty() && rare_.name == name) return &rare_;
    return nullptr;
}

}  // namespace world
