#pragma once
// Registers the online panels that read the whole game with a fresh engine: the components
// "CloudSaveButton", "Rank" and "RankEquip" for content files, and the "rank" section of the
// automation dump.
namespace engine {
class Engine;
}

namespace online {

void RegisterOnlinePanels(engine::Engine& engine);

}  // namespace online
