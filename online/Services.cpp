#include "online/Services.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "online/Account.h"
#include "online/AccountIdFile.h"
#include "platform/DocumentWorker.h"
#include "platform/EventsFile.h"
#include "platform/SqliteDocumentStore.h"

namespace online {
namespace {

/// Failure lines of the worker threads, held until the frame thread logs them (the engine
/// log belongs to the frame thread).
class WorkerLines {
public:
    void Add(std::string_view line) {
        std::lock_guard lock(mutex_);
        if (lines_.size() < kMaxLines) lines_.emplace_back(line);
    }
    void LogAll() {
        std::vector<std::string> lines;
        {
            std::lock_guard lock(mutex_);
            lines.swap(lines_);
        }
        for (const auto& line : lines) engine::Log::Warning(line);
    }

private:
    static constexpr std::size_t kMaxLines = 100;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

/// Engine service: the installed backends. The line queue is shared with the workers'
/// log sinks, so it outlives them whatever the order of destruction.
struct Installed {
    std::shared_ptr<WorkerLines> lines = std::make_shared<WorkerLines>();
    std::unique_ptr<platform::Analytics> analytics;
    std::unique_ptr<platform::DocumentDatabase> documents;
    bool hooked = false;

    ~Installed() {
        // Everything queued is written before the run ends.
        if (analytics) analytics->Flush();
        documents.reset();
        analytics.reset();
    }
};

Installed* Current() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return &engine::Engine::Current().Service<Installed>();
}

}  // namespace

void Services::Install(engine::Engine& e, const std::filesystem::path& dataDir) {
    Installed& installed = e.Service<Installed>();
    auto sink = [lines = installed.lines](std::string_view line) { lines->Add(line); };
    installed.documents.reset();
    installed.analytics.reset();
    installed.analytics = std::make_unique<platform::EventsFile>(dataDir / "analytics" / "events.jsonl", sink);
    installed.documents =
        std::make_unique<platform::DocumentWorker>(dataDir / platform::SqliteDocumentStore::kFileName, sink);

    // No sign-in yet: the device plays under its stable local id.
    Account& account = e.Service<Account>();
    if (!account.signedIn) {
        std::string problem;
        account.userId = AccountIdFile::LoadOrCreate(dataDir, &problem);
        if (!problem.empty()) engine::Log::Warning("account: " + problem);
    }

    if (!installed.hooked) {
        installed.hooked = true;
        e.AddFrameStartHook([&e] {
            Installed& current = e.Service<Installed>();
            if (current.documents) current.documents->RunCompletions();
            current.lines->LogAll();
        });
    }
}

platform::Analytics* Services::Analytics() {
    Installed* installed = Current();
    return installed ? installed->analytics.get() : nullptr;
}

platform::DocumentDatabase* Services::Documents() {
    Installed* installed = Current();
    return installed ? installed->documents.get() : nullptr;
}

Account* Services::CurrentAccount() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return &engine::Engine::Current().Service<Account>();
}

void InstallServices(engine::Engine& engine, const std::filesystem::path& dataDir) {
    Services::Install(engine, dataDir);
}

}  // namespace online
