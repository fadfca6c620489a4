/*
 * Shows the network clock in the state dump and lets development scripts steer it. SetClock takes
 * a path such as "clock.retry", strips the prefix and passes the value to the matching setter;
 * each setter returns false with an error text when it refuses. Most keys act on the live
 * TimeServer, while "local" acts on the ClockService that owns the listener.
 */
#include "online/ClockStateDump.h"

#include <string>
#include <vector>

#include "engine/automation/StateDump.h"
#include "online/ClockService.h"
#include "online/TimeServer.h"
#include "online/TimeServerList.h"

namespace online {
namespace {

using nlohmann::json;

constexpr int kMaxRetries = 100;

json ClockSection() {
    const TimeServer* clock = TimeServer::Instance();
    // With no clock in the scenes the section is null, the same condition under which SetClock
    // refuses its clock setters.
    if (!clock) return nullptr;
    json servers = json::array();
    for (const TimeServerAddress& a : clock->serverUrl) servers.push_back(a.ToString());
    const ClockService* setup = ClockService::Current();
    return {{"serverTime", clock->ServerTime().ToString()},
            {"verified", clock->verified()},
            {"networkCount", clock->networkCount()},
            {"networklistCount", clock->networklistCount()},
            {"servers", servers},
            {"fixed", clock->fixed()},
            {"lastError", clock->lastError()},
            {"local", setup && setup->localRunning()}};
}

// The new list is built to the side and handed over only when each entry has been resolved, so a
// refusal leaves the clock's servers as they were. A listener started for an earlier entry keeps
// running even then.
bool SetServers(TimeServer& clock, const json& value, std::string& error) {
    std::optional<TimeServerList> list;
    // A string goes through the text parser and anything else through the JSON one; both report a
    // bad list through error.
    if (value.is_string()) list = TimeServerList::FromText(value.get_ref<const std::string&>(), error);
    else list = TimeServerList::FromJson(value, error);
    if (!list) return false;
    ClockService* setup = ClockService::Current();
    std::vector<TimeServerAddress> servers;
    for (const TimeServerList::Entry& entry : list->entries) {
        if (!entry.local) {
            servers.push_back(entry.address);
            continue;
        }
        // Only local entries need the installed service, so a list made of plain addresses works
        // without it.
        if (!setup) {
            error = "the game's own time server is not installed in this run";
            return false;
        }
        if (!setup->StartLocal(error)) return false;
        servers.push_back(setup->localAddress());
    }
    clock.UseServers(std::move(servers));
    return true;
}

bool SetServerTime(TimeServer& clock, const json& value, std::string& error) {
    if (value.is_null()) {
        // An empty optional takes the fixed time away, which is how a script gives the clock back
        // to its servers.
        clock.SetFixedTime(std::nullopt);
        return true;
    }
    std::optional<core::DateTime> time;
    // A value that is not a string leaves time empty and so gets the same message as text that
    // does not parse.
    if (value.is_string()) time = core::DateTime::Parse(value.get_ref<const std::string&>());
    if (!time) {
        error = "clock.serverTime takes a time as \"yyyy-MM-dd HH:mm:ss\" (UTC), or null to ask the servers again";
        return false;
    }
    clock.SetFixedTime(time);
    return true;
}

bool SetLocal(const json& value, std::string& error) {
    ClockService* setup = ClockService::Current();
    if (!value.is_boolean()) {
        error = "clock.local takes true or false";
        return false;
    }
    if (!setup) {
        error = "the game's own time server is not installed in this run";
        return false;
    }
    // Stopping always succeeds, whereas starting can fail when the port cannot be opened, so only
    // the start passes on its result.
    if (!value.get<bool>()) {
        setup->StopLocal();
        return true;
    }
    return setup->StartLocal(error);
}

bool SetClock(const std::string& path, const json& value, std::string& error) {
    // This relies on the path beginning with the prefix registered in AddClockSection:
    // "clock.servers" becomes "servers".
    const std::string key = path.substr(std::string("clock.").size());
    // This key is handled before the clock is looked up, because the listener can be started or
    // stopped in scenes that have no TimeServer.
    if (key == "local") return SetLocal(value, error);
    TimeServer* clock = TimeServer::Instance();
    if (!clock) {
        error = "there is no network clock in the running scenes";
        return false;
    }
    if (key == "servers") return SetServers(*clock, value, error);
    if (key == "serverTime") return SetServerTime(*clock, value, error);
    if (key == "retry") {
        // The type is tested first because get throws on a value that is not a number. Both ends
        // of the range are allowed: 1 and 100 pass, 0 and 101 do not.
        if (!value.is_number_integer() || value.get<int>() < 1 || value.get<int>() > kMaxRetries) {
            error = "clock.retry takes a whole number of attempts from 1 to " + std::to_string(kMaxRetries);
            return false;
        }
        clock->RunAttempts(value.get<int>());
        return true;
    }
    error = "the clock has no setter \"" + key + "\" (servers, serverTime, retry, local)";
    return false;
}

}  // namespace

void AddClockSection(engine::StateDump& dump) {
    dump.AddSection("clock", ClockSection);
    // One setter serves all keys under this prefix; a new key needs a branch in SetClock and a
    // place in its closing error text.
    dump.AddSetter("clock.", SetClock);
}

}  // namespace online
