#include "online/panel/OnlinePanelSetup.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "online/panel/CloudSaveButton.h"

namespace online {

void RegisterOnlinePanels(engine::Engine& e) {
    e.components().Register<CloudSaveButton>("CloudSaveButton");
}

}  // namespace online
