#pragma once
// The boss arena's own part: the ten boss templates, and, when the arena is shown, the one
// boss chosen at the raid panel standing at (5, 0), its name on the boss bar. The boss then
// sets up its fight itself (its bar, the countdown and its reward).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace world {

class BossSpawn : public engine::ComponentOf<BossSpawn> {
public:
    static constexpr int kBosses = 10;

    /// JSON: "boss" (the ten boss kinds in number order, "Boss_0" ... "Boss_9").
    void Load(const engine::ContentReader& reader) override;
    /// Builds the templates and creates the chosen boss.
    void Start() override;

    /// The boss templates (inactive, under this object); template i is boss i.
    std::vector<engine::Ref<engine::GameObject>> boss;
    /// The boss of this fight, once created.
    engine::Ref<engine::GameObject> spawned;

private:
    std::vector<std::string> kinds_;
};

}  // namespace world
