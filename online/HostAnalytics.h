#pragma once
// Analytics over the services host: each event goes to the connection's worker, which sends
// it with the account's session (holding it until one opens). Never waits.
#include "platform/Analytics.h"

namespace online {

class HostConnection;

class HostAnalytics : public platform::Analytics {
public:
    explicit HostAnalytics(HostConnection& connection) : connection_(connection) {}
    void LogEvent(std::string name, std::vector<platform::AnalyticsParameter> parameters) override;
    /// Waits until every event logged so far has been sent or held.
    void Flush() override;

private:
    HostConnection& connection_;
};

}  // namespace online
