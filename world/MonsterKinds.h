#pragma once
// The table of monster kinds, bosses, the golden temple's guardians and the rare monster,
// read once from content/monsters/kinds.json.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "art/monsters/MonsterLook.h"

namespace world {

/// One kind of monster, with its values for a fresh template.
struct MonsterKind {
    std::string name;
    int region = 1;
    std::int32_t lv = 1;
    std::int32_t attack = 0;
    std::int64_t hp_Max = 1;
    std::int32_t dropExp = 0;
    std::int32_t dropCoin = 0;
    std::int32_t dropItemNum = 0;
    std::int32_t dieSound = 0;
    /// World units per second.
    float move_speed = 1.0f;
    /// Scale of a boss's body (1 for ordinary kinds).
    float bossSize = 1.0f;
    art::MonsterLook look;
    /// A boss's three attack objects (empty for ordinary kinds).
    std::vector<art::BossAttackLook> attacks;
    bool boss = false;
};

/// The loaded kinds table. Responsible for reading and checking the file; reports problems
/// with the file name and the JSON path of the faulty value.
class MonsterKinds {
public:
    /// The table loaded from content/monsters/kinds.json (once, on first use).
    static const MonsterKinds& Get();
    /// Reads a kinds file; on a problem logs it (file and JSON path) and returns what could
    /// be read (kinds with faulty fields are skipped).
    static MonsterKinds Load(const std::string& path);
    /// Parses kinds from JSON text; `source` names the text in messages. Errors are
    /// appended to `errors` when given.
    static MonsterKinds Parse(std::string_view text, const std::string& source,
                              std::vector<std::string>* errors = nullptr);

    /// The kind, boss or rare monster of that name, or null.
    const MonsterKind* Find(std::string_view name) const;
    const std::vector<MonsterKind>& kinds() const { return kinds_; }
    const std::vector<MonsterKind>& bosses() const { return bosses_; }
    /// The golden temple's own kinds, kept apart from the hunting grounds' level road.
    const std::vector<MonsterKind>& temple() const { return temple_; }
    /// The rare monster (name "Monster_0"); its name is empty when the file has none.
    const MonsterKind& rare() const { return rare_; }

private:
    std::vector<MonsterKind> kinds_;
    std::vector<MonsterKind> bosses_;
    std::vector<MonsterKind> temple_;
    MonsterKind rare_;
};

}  // namespace world
