/*
 * Registers the detail panel part, then the enchanting part.
 */
#include "items/panel/PanelSetup.h"

namespace items {

void RegisterItemPanels(engine::Engine& e) {
    RegisterDetailPanel(e);
    RegisterEnchantPanels(e);
}

}  // namespace items
