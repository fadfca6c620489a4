#pragma once
// Installs the outside services the game talks to as engine services of one run: the
// connection to the services host (the game's own embedded host for the data folder, or the
// one --services names), which is the document database, the analytics over it, and the
// `Account` service that sign-in fills. Also installs the frame hook that hands finished
// requests to the frame thread and passes the workers' lines to the engine log. In runs of
// fixed frames (headless, offscreen) the hook first waits for the requests in flight, so a
// completion always arrives in the frame after its request and a scripted run is the same
// run every time. With nothing installed (tests that only register the game) every accessor
// gives null and callers skip the service.
#include <filesystem>

#include "online/ServicesUrl.h"

namespace engine {
class Engine;
}
namespace platform {
class Analytics;
class DocumentDatabase;
}  // namespace platform

namespace online {

struct Account;
class HostConnection;

/// Accessors of the running engine's services.
class Services {
public:
    /// Installs (or replaces) the services of `engine` for the data folder `dataDir`, talking
    /// to the host at `url` (the embedded one by default).
    static void Install(engine::Engine& engine, const std::filesystem::path& dataDir,
                        const ServicesUrl& url = ServicesUrl::Embedded());
    /// Ends the services of `engine` (what is queued is sent first, for a short while).
    static void Uninstall(engine::Engine& engine);
    /// The running engine's analytics, or null.
    static platform::Analytics* Analytics();
    /// The running engine's document database, or null.
    static platform::DocumentDatabase* Documents();
    /// The running engine's connection to the services host, or null.
    static HostConnection* Connection();
    /// The data folder the services were installed for (empty when none).
    static std::filesystem::path DataDir();
    /// The running engine's account (empty user id until sign-in), or null with no engine.
    static Account* CurrentAccount();
};

/// Installs the services for a run whose save lives in `dataDir` (Services::Install).
void InstallServices(engine::Engine& engine, const std::filesystem::path& dataDir,
                     const ServicesUrl& url = ServicesUrl::Embedded());

}  // namespace online
