#pragma once
// One monster spawner of a hunting map: fills its pool of `maxCount` monsters when it
// starts, and while fewer than `maxCount` are alive runs a refill schedule (first after
// 10-11 s, then every 9-11 s) that may also bring out the rare monster.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace world {

class Spawn : public engine::ComponentOf<Spawn> {
public:
    /// Odds of the rare monster per refill run: a draw in [kRareLow, kRareHigh] below kRareBelow.
    static constexpr float kRareLow = 1.0f;
    static constexpr float kRareHigh = 10000.1f;
    static constexpr float kRareBelow = 8.0f;
    /// Seconds before the first refill run of a schedule (uniform between the two).
    static constexpr float kFirstMin = 10.0f;
    static constexpr float kFirstMax = 11.0f;
    /// Seconds between later refill runs, drawn once per schedule (uniform between the two).
    static constexpr float kEveryMin = 9.0f;
    static constexpr float kEveryMax = 11.0f;
    /// Monsters appear at the spawner's x plus a whole number in [-kSpread, kSpread].
    static constexpr int kSpread = 3;

    /// JSON: "monster" (kind name, built through MonsterTemplates), "maxCount".
    void Load(const engine::ContentReader& reader) override;
    /// Builds the template from the kind name (when not given one already) and fills the pool.
    void Start() override;
    /// Schedules the refill runs when monsters are missing.
    void Update() override;

    /// One refill run: ends the schedule when the pool is full, else rolls for the rare
    /// monster and brings back the first inactive pooled monster.
    void CreateEnemy1();

    /// True while a refill schedule is running.
    bool scheduled() const { return schedule_.Running(); }

    /// Pool size.
    std::int32_t maxCount = 2;
    /// Live monsters counted by this spawner (a dying monster lowers it).
    std::int32_t count = 0;
    /// True while no refill is scheduled.
    bool sw = true;
    /// The monster template copied into the pool.
    engine::Ref<engine::GameObject> monster;
    /// The pooled monsters, children of the spawner.
    std::vector<engine::Ref<engine::GameObject>> monsters;
    /// The kind name given in the map file ("Slime"); empty when the template was set directly.
    std::string kind;

private:
    float SpawnX();
    engine::CoroutineHandle schedule_;
};

}  // namespace world
