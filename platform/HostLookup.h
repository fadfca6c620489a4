#pragma once
// Name lookup for the network layer that a stop signal and a deadline can cut short. A
// numeric address is read at once; a host name is looked up on a helper thread of its own,
// because the system's lookup cannot be interrupted. The caller stops waiting when asked to
// or when time is up, and an abandoned lookup finishes by itself in the background.
#include <sys/socket.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/NetResult.h"
#include "platform/SocketWait.h"

namespace platform {

/// One address a host name stands for, ready for connect().
struct ResolvedAddress {
    sockaddr_storage address{};
    socklen_t length = 0;
    /// "127.0.0.1:13", "[::1]:13".
    std::string text;
};

struct HostLookupResult {
    NetResult result;
    /// Every stream address of the host, in the system's order of preference.
    std::vector<ResolvedAddress> addresses;
};

/// Reads `host` as a numeric IPv4 or IPv6 address for TCP port `port`; never waits, and a
/// name is a failure.
HostLookupResult ReadNumericAddress(const std::string& host, std::uint16_t port);

/// Looks up `host` (a name or a numeric IPv4 or IPv6 address) for TCP port `port`.
HostLookupResult LookupHost(const std::string& host, std::uint16_t port, SteadyTime deadline, const StopSignal& stop);

/// The text form of an address ("127.0.0.1:13", "[::1]:13").
std::string AddressText(const sockaddr* address, socklen_t length);

}  // namespace platform
