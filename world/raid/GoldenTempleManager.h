#pragma once
// The golden temple map's own part: its three spawner groups wait inactive until the map is
// shown, then the stage being played wakes the first one (stage 0), the first two (stage 1)
// or all three (stage 2). The spawners then work as on any hunting ground. It sits on the
// temple map's object, beside that map's HuntGround, whose way back the countdown uses.
#include <vector>

#include "engine/Component.h"
#include "engine/content/Link.h"

namespace world {

class GoldenTempleManager : public engine::ComponentOf<GoldenTempleManager> {
public:
    static constexpr int kSpawners = 3;

    /// JSON links: "spawner" (the three spawner groups, in stage order).
    void Load(const engine::ContentReader& reader) override;
    /// Activates the spawner groups of the stage being played.
    void Awake() override;

    /// The three spawner groups.
    std::vector<engine::Link<>> spawner;
};

}  // namespace world
