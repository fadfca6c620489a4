/*
 * Packs an event's parameters into one JSON object and queues it on the connection; of two
 * parameters with the same name, the later value stays.
 */
#include "online/HostAnalytics.h"

#include <nlohmann/json.hpp>

#include "online/HostConnection.h"

namespace online {

void HostAnalytics::LogEvent(std::string name, std::vector<platform::AnalyticsParameter> parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (auto& p : parameters) std::visit([&](auto& value) { params[p.name] = std::move(value); }, p.value);
    connection_.AddEvent(std::move(name), std::move(params));
}

void HostAnalytics::Flush() { connection_.WaitIdle(); }

}  // namespace online
