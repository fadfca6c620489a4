/*
 * Registers notices, sound and settings with the engine, in that order.
 */
#include "ui/UiSetup.h"

namespace ui {

void RegisterUi(engine::Engine& e) {
    RegisterNotices(e);
    RegisterSound(e);
    RegisterSettings(e);
}

}  // namespace ui
