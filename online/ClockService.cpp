#include "online/ClockService.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "server/DaytimeListener.h"

namespace online {

ClockService::ClockService() = default;
ClockService::~ClockService() = default;

void ClockService::Install(engine::Engine& engine, const std::filesystem::path& dataDir,
                           const std::optional<TimeServerList>& servers) {
    ClockService& clock = engine.Service<ClockService>();
    clock.installed_ = true;
    std::string problem;
    const TimeServerList list = servers ? *servers : TimeServerList::FromSettings(dataDir, problem);
    if (!problem.empty()) engine::Log::Warning("clock: " + problem);
    clock.servers_.clear();
    for (const TimeServerList::Entry& entry : list.entries) {
        if (!entry.local) {
            clock.servers_.push_back(entry.address);
            continue;
        }
        std::string error;
        if (!clock.StartLocal(error)) {
            engine::Log::Warning("clock: the game's own time server cannot start (" + error + ")");
            continue;
        }
        clock.servers_.push_back(clock.localAddress());
    }
}

ClockService* ClockService::Current() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    ClockService& clock = engine::Engine::Current().Service<ClockService>();
    return clock.installed_ ? &clock : nullptr;
}

bool ClockService::StartLocal(std::string& error) {
    if (local_) return true;
    server::DaytimeListener::Options options;
    options.address = kLoopback;
    options.port = localPort_;
    local_ = server::DaytimeListener::Start(options, error);
    if (!local_) return false;
    localPort_ = local_->port();
    return true;
}

void ClockService::StopLocal() { local_.reset(); }

}  // namespace online
