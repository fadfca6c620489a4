/*
 * Sets up the list of time servers for a run and keeps the live clock in step with recording and
 * replay. Install resolves the list, starting the game's own listener where an entry asks for it,
 * and hooks Frame to the start of each frame. Frame then works on the TimeServer that announced
 * itself through Attach: it notes changed readings while recording and imposes the recorded ones
 * while replaying.
 */
#include "online/ClockService.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/replay/ReplayChannels.h"
#include "online/TimeServer.h"
#include "server/DaytimeListener.h"

namespace online {

ClockService::ClockService() = default;
ClockService::~ClockService() = default;

void ClockService::Install(engine::Engine& engine, const std::filesystem::path& dataDir,
                           const std::optional<TimeServerList>& servers) {
    ClockService& clock = engine.Service<ClockService>();
    clock.installed_ = true;
    std::string problem;
    // A list passed in wins outright, and the settings file is then not read at all.
    const TimeServerList list = servers ? *servers : TimeServerList::FromSettings(dataDir, problem);
    if (!problem.empty()) engine::Log::Warning("clock: " + problem);
    // Clearing first lets a second Install replace the list instead of adding to it.
    clock.servers_.clear();
    for (const TimeServerList::Entry& entry : list.entries) {
        if (!entry.local) {
            clock.servers_.push_back(entry.address);
            continue;
        }
        std::string error;
        // StartLocal succeeds at once when the listener already runs, so several local entries
        // share one listener and one address.
        if (!clock.StartLocal(error)) {
            engine::Log::Warning("clock: the game's own time server cannot start (" + error + ")");
            continue;
        }
        clock.servers_.push_back(clock.localAddress());
    }
    // The hook is added once per service, since a second one would run Frame twice in each frame.
    if (!clock.hooked_) {
        clock.hooked_ = true;
        engine.AddFrameStartHook([&engine] { engine.Service<ClockService>().Frame(engine); });
    }
}

void ClockService::Attach(TimeServer& clock) {
    TimeServer* live = live_.Get();
    // The first clock keeps its place until it is gone or about to be destroyed; only then does a
    // newcomer take over.
    if (!live || live->gameObject().destroyPending()) live_ = &clock;
}

void ClockService::Frame(engine::Engine& engine) {
    TimeServer* clock = live_.Get();
    if (!clock) return;
    // Readings are taken before anything is noted, so the record holds what this frame sees.
    clock->TakeReadings();
    engine::ReplayChannels& channels = engine.Service<engine::ReplayChannels>();
    if (channels.replaying()) {
        // When nothing new is taken, reading_ keeps the last recorded value, and that one is held
        // again below.
        if (std::optional<nlohmann::json> held = channels.Take("clock")) reading_ = std::move(*held);
        // Every frame: a development hook of the replayed script may have asked a server.
        if (reading_.is_array() && reading_.size() == 3 && reading_[0].is_number_integer() &&
            reading_[1].is_number_integer() && reading_[2].is_number_integer())
            clock->HoldReadings(reading_[0].get<std::int64_t>(), reading_[1].get<int>(), reading_[2].get<int>());
        return;
    }
    if (!channels.recording()) return;
    nlohmann::json now =
        nlohmann::json::array({clock->ServerTime().Ticks(), clock->networkCount(), clock->networklistCount()});
    // Only changes are noted, which keeps the record short; the replay branch fills the gaps by
    // holding the previous reading.
    if (now != reading_) {
        channels.Note("clock", now);
        reading_ = std::move(now);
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
    // Port 0 on the first start lets the system pick a free port. The port obtained is stored
    // below, so a restart after StopLocal asks for the same one and addresses already handed out
    // still fit.
    options.port = localPort_;
    local_ = server::DaytimeListener::Start(options, error);
    if (!local_) return false;
    localPort_ = local_->port();
    return true;
}

void ClockService::StopLocal() { local_.reset(); }

}  // namespace online
