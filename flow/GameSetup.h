#pragma once
// Everything the game adds to a fresh engine: its seeded random draws, development mode,
// the open save store, the services host it talks to (its own, embedded, unless one is
// named), the network clock's servers (with the game's own daytime listener),
// its component types, picture and sound generators, scenes and the sections of the
// automation state dump.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "online/ServicesUrl.h"
#include "online/TimeServerList.h"
#include "persistence/Settings.h"
#include "platform/PreferenceStore.h"

namespace engine {
class Engine;
}

namespace flow {

struct GameSettings {
    /// Folder of the save; empty for the default location.
    std::filesystem::path dataDir;
    bool development = false;
    std::uint64_t seed = 0;
    /// Scene to start in; empty for the game's first scene.
    std::string firstScene;
    /// Daytime servers given on the command line; nothing for the data folder's setting.
    std::optional<online::TimeServerList> timeServers;
    /// The services host given on the command line; the embedded one by default.
    online::ServicesUrl services = online::ServicesUrl::Embedded();
    /// The settings file, read already (the launcher needs the window's size before the
    /// engine starts); nothing to read it from the data folder here.
    std::optional<persistence::Settings> playerSettings;
    /// Record the play beside the save (PlayRecording) and name the bug reports of earlier
    /// plays. The game does; tests that install the game mostly do not.
    bool record = false;
};

/// The scene the game starts in.
inline constexpr const char* kFirstScene = "Title";

/// Installs the game into `engine` and loads the first scene (or, when the save cannot be
/// used, the screen that explains it). Returns 0, or the process exit code of a failure it
/// has already explained on stderr.
int InstallGame(engine::Engine& engine, const GameSettings& settings);

/// Registers the game's component types, generators, scenes and state sections only (tests).
void RegisterGame(engine::Engine& engine);

/// How the game opens its save: the store's defaults plus the game's test for progress
/// worth keeping (a character), so the newest copy with a character is never rotated out.
platform::PreferenceStore::OpenOptions SaveOpenOptions();

/// At the end of a run: one last try at saves that failed, then a backup of the save as it
/// is now (skipped when nothing changed). Returns false when saved progress could not be
/// written and is lost; that has then been said on stderr in the player's language.
bool CloseSave(engine::Engine& engine);

}  // namespace flow
