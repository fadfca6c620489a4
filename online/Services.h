#pragma once
// Installs the outside services the game talks to (analytics, the document database, the
// account) as engine services of one run, backed by local stores in the data folder until
// the services host is there: analytics/events.jsonl, documents.db and account.id. Also
// installs the frame hook that hands finished document requests to the frame thread and
// passes the workers' failure lines to the engine log. With nothing installed (tests that
// only register the game) every accessor gives null and callers simply skip the service.
#include <filesystem>

namespace engine {
class Engine;
}
namespace platform {
class Analytics;
class DocumentDatabase;
}  // namespace platform

namespace online {

struct Account;

/// Accessors of the running engine's services.
class Services {
public:
    /// Installs (or replaces) the services of `engine` for the data folder `dataDir`.
    static void Install(engine::Engine& engine, const std::filesystem::path& dataDir);
    /// The running engine's analytics, or null.
    static platform::Analytics* Analytics();
    /// The running engine's document database, or null.
    static platform::DocumentDatabase* Documents();
    /// The running engine's account (empty user id when none), or null with no engine.
    static Account* CurrentAccount();
};

/// Installs the services for a run whose save lives in `dataDir` (Services::Install).
void InstallServices(engine::Engine& engine, const std::filesystem::path& dataDir);

}  // namespace online
