#pragma once
// Marks a panel for keyboard and gamepad focus: while it is active and on top, Tab and the
// arrows move only among the controls inside it. (A panel with a cancel handler is a focus
// scope too; this marks panels that Escape must not close, such as a consent form.)
#include "engine/Component.h"

namespace engine::ui {

class FocusScope : public ComponentOf<FocusScope> {};

}  // namespace engine::ui
