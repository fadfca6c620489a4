#pragma once
// One daytime server the network clock may ask: a host (a name or a numeric address) and a
// TCP port, written "host", "host:port", "[IPv6]" or "[IPv6]:port"; the port is 13, the
// daytime protocol's own, unless given.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace online {

struct TimeServerAddress {
    static constexpr std::uint16_t kDaytimePort = 13;

    std::string host;
    std::uint16_t port = kDaytimePort;

    /// Reads one entry; nothing, with `error` saying why, when it is not a host and port.
    static std::optional<TimeServerAddress> Parse(std::string_view text, std::string& error);
    /// The written form ("time.example.org", "127.0.0.1:40123", "[::1]:13"), port left
    /// out when it is 13.
    std::string ToString() const;

    bool operator==(const TimeServerAddress&) const = default;
};

}  // namespace online
