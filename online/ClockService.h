#pragma once
// The network clock's setup for one run, an engine service: the daytime servers the
// `TimeServer` asks (from the command line, else from settings.json of the data folder, else
// the game's own listener alone) and that own listener, a daytime server the game starts on
// loopback at a free port, so the clock works on a machine with no network. The listener
// stands wherever the list says `local`.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "online/TimeServerAddress.h"
#include "online/TimeServerList.h"

namespace engine {
class Engine;
}
namespace server {
class DaytimeListener;
}

namespace online {

class TimeServer;

class ClockService {
public:
    /// The loopback address the game's own listener takes.
    static constexpr const char* kLoopback = "127.0.0.1";

    ClockService();
    ~ClockService();
    ClockService(const ClockService&) = delete;
    ClockService& operator=(const ClockService&) = delete;

    /// Installs the clock setup of a run into `engine`: the list `servers` when given (the
    /// command line), else the one set in `dataDir`, with `local` resolved. Problems (a bad
    /// settings file, a listener that cannot start) are logged as warnings and leave the
    /// rest of the list in use.
    static void Install(engine::Engine& engine, const std::filesystem::path& dataDir,
                        const std::optional<TimeServerList>& servers);
    /// The running engine's clock setup, or null when none was installed.
    static ClockService* Current();

    /// The servers of this run, in order, `local` resolved.
    const std::vector<TimeServerAddress>& servers() const { return servers_; }

    /// Whether the game's own listener runs now.
    bool localRunning() const { return local_ != nullptr; }
    /// Starts the game's own listener unless it runs: on the port it had before, after a
    /// StopLocal, else on a free one. False, with `error`, when the port cannot be opened.
    bool StartLocal(std::string& error);
    /// Stops the game's own listener: connections to its port are refused from now on.
    void StopLocal();
    /// Where the game's own listener answers (port 0 before it first started).
    TimeServerAddress localAddress() const { return {kLoopback, localPort_}; }

    /// The clock of the running scenes announces itself when it wakes (a copy that a new
    /// scene brings along does not replace it).
    void Attach(TimeServer& clock);
    /// Once per frame: the readings the frame sees go into a recorded play's record when they
    /// change, and a replay holds the clock at the recorded ones instead.
    void Frame(engine::Engine& engine);

private:
    bool installed_ = false;
    std::vector<TimeServerAddress> servers_;
    std::unique_ptr<server::DaytimeListener> local_;
    std::uint16_t localPort_ = 0;
    bool hooked_ = false;
    engine::Ref<TimeServer> live_;
    nlohmann::json reading_;  // the last noted or held readings
};

}  // namespace online
