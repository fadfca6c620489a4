#include "online/Services.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/replay/ReplayChannels.h"
#include "online/Account.h"
#include "online/HostAnalytics.h"
#include "online/HostConnection.h"

namespace online {
namespace {

constexpr const char* kDocumentsChannel = "documents";
constexpr std::chrono::milliseconds kReplayWait{10'000};

/// Lines of the worker threads, held until the frame thread logs them (the engine log
/// belongs to the frame thread).
class WorkerLines {
public:
    void Add(std::string_view line) {
        std::lock_guard lock(mutex_);
        if (lines_.size() < kMaxLines) lines_.emplace_back(line);
    }
    std::vector<std::string> Take() {
        std::vector<std::string> lines;
        std::lock_guard lock(mutex_);
        lines.swap(lines_);
        return lines;
    }

private:
    static constexpr std::size_t kMaxLines = 100;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

/// Engine service: the installed backends. The line queues are shared with the workers'
/// log sinks, so they outlive them whatever the order of destruction.
struct Installed {
    std::shared_ptr<WorkerLines> failures = std::make_shared<WorkerLines>();
    std::shared_ptr<WorkerLines> hostLines = std::make_shared<WorkerLines>();
    std::filesystem::path dataDir;
    std::unique_ptr<HostConnection> connection;
    std::unique_ptr<HostAnalytics> analytics;
    bool hooked = false;

    ~Installed() {
        analytics.reset();
        // Sends what is still queued, then closes.
        connection.reset();
    }
};

// When the worker finishes a request follows the machine, so a record notes how many
// completions each frame ran and a replay runs as many in the same frame, waiting for its
// own worker when it is slower.
void RunDocumentCompletions(engine::Engine& e, platform::DocumentDatabase& documents) {
    engine::ReplayChannels& channels = e.Service<engine::ReplayChannels>();
    if (!channels.replaying()) {
        // Headless runs wait for the worker, so a script sees every answer in the frame after
        // its request, whatever the machine.
        if (e.headless()) documents.WaitIdle();
        if (const int ran = documents.RunCompletions(); ran > 0) channels.Note(kDocumentsChannel, ran);
        return;
    }
    const std::optional<nlohmann::json> count = channels.Take(kDocumentsChannel);
    if (!count || !count->is_number_integer()) return;
    const int wanted = count->get<int>();
    if (documents.RunCompletions(wanted, kReplayWait) < wanted)
        engine::Log::Warning("replay: the document store did not finish a request in time");
}

Installed* Current() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return &engine::Engine::Current().Service<Installed>();
}

}  // namespace

void Services::Install(engine::Engine& e, const std::filesystem::path& dataDir, const ServicesUrl& url) {
    Installed& installed = e.Service<Installed>();
    installed.analytics.reset();
    installed.connection.reset();
    installed.dataDir = dataDir;
    ConnectionOptions options;
    options.url = url;
    options.dataDir = dataDir;
    options.version = e.options().version;
    options.log = [lines = installed.failures](std::string_view line) { lines->Add(line); };
    options.hostLog = [lines = installed.hostLines](std::string_view line) { lines->Add(line); };
    installed.connection = std::make_unique<HostConnection>(std::move(options));
    installed.analytics = std::make_unique<HostAnalytics>(*installed.connection);
    e.Service<Account>() = Account{};

    if (!installed.hooked) {
        installed.hooked = true;
        e.AddFrameStartHook([&e] {
            Installed& current = e.Service<Installed>();
            if (current.connection) RunDocumentCompletions(e, *current.connection);
            for (const auto& line : current.failures->Take()) engine::Log::Warning(line);
            for (const auto& line : current.hostLines->Take()) engine::Log::Info("services host: " + line);
        });
    }
}

void Services::Uninstall(engine::Engine& e) {
    Installed& installed = e.Service<Installed>();
    installed.analytics.reset();
    installed.connection.reset();
    installed.dataDir.clear();
}

platform::Analytics* Services::Analytics() {
    Installed* installed = Current();
    return installed ? installed->analytics.get() : nullptr;
}

platform::DocumentDatabase* Services::Documents() { return Connection(); }

HostConnection* Services::Connection() {
    Installed* installed = Current();
    return installed ? installed->connection.get() : nullptr;
}

std::filesystem::path Services::DataDir() {
    Installed* installed = Current();
    return installed ? installed->dataDir : std::filesystem::path();
}

Account* Services::CurrentAccount() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return &engine::Engine::Current().Service<Account>();
}

void InstallServices(engine::Engine& engine, const std::filesystem::path& dataDir, const ServicesUrl& url) {
    Services::Install(engine, dataDir, url);
}

}  // namespace online
