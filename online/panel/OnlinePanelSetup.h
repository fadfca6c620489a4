#pragma once
// Registers the online panels that read the whole game with a fresh engine: the component
// "CloudSaveButton" for content files.
namespace engine {
class Engine;
}

namespace online {

void RegisterOnlinePanels(engine::Engine& engine);

}  // namespace online
