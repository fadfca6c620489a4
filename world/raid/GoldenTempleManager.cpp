/*
 * Turns the stage held by the temple panel into active spawner groups when the map's object wakes.
 */
#include "world/raid/GoldenTempleManager.h"

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "world/raid/GoldenTemple.h"

namespace world {

void GoldenTempleManager::Load(const engine::ContentReader& r) {
    r.GetLinks("spawner", spawner);
    if (spawner.size() != kSpawners) r.Error("spawner needs " + std::to_string(kSpawners) + " entries");
}

void GoldenTempleManager::Awake() {
    const GoldenTemple* temple = GoldenTemple::Instance();
    // With no temple instance the stage is 0, so group 0 is activated and any later ones are
    // deactivated.
    const int stage = temple ? temple->stageLevel : 0;
    for (int i = 0; i < static_cast<int>(spawner.size()); ++i)
        if (engine::GameObject* group = spawner[static_cast<std::size_t>(i)].Get()) group->SetActive(i <= stage);
}

}  // namespace world
