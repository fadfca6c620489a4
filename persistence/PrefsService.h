#pragma once
// The open preference store of the running game, kept as an engine service so that each
// engine (the game, every test) has its own. The app opens the store at start-up and moves
// it in here; gameplay never touches this directly but goes through Prefs.
#include <memory>

#include "platform/PreferenceStore.h"

namespace persistence {

/// Engine service owning the run's preference store (empty until the app installs one).
struct PrefsService {
    std::unique_ptr<platform::PreferenceStore> store;
};

}  // namespace persistence
