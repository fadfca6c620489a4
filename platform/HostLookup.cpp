/*
 * Host names and numeric addresses are turned into socket addresses through getaddrinfo, within a
 * deadline. LookupHost first tries the text as a number and otherwise starts a detached thread
 * that runs the same Resolve and raises a signal when its answer is stored. Caller and thread
 * share that answer through a shared_ptr, so either may finish first.
 */
#include "platform/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/StopSignal.h"

namespace platform {
namespace {

struct AddrInfoDeleter {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

// Runs getaddrinfo and turns its answer into addresses, or an error text.
HostLookupResult Resolve(const std::string& host, std::uint16_t port, int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Asking for stream sockets alone keeps an address from being listed again for other socket
    // types.
    hints.ai_socktype = SOCK_STREAM;
    // The port is passed as digits, so no service name is looked up.
    hints.ai_flags = flags | AI_NUMERICSERV;
    addrinfo* raw = nullptr;
    const std::string service = std::to_string(port);
    const int code = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &raw);
    // On failure raw is still null, and unique_ptr does not call its deleter for null.
    std::unique_ptr<addrinfo, AddrInfoDeleter> list(raw);
    HostLookupResult out;
    if (code != 0) {
        out.result = NetResult::Failure("look up " + host + ": " + ::gai_strerror(code));
        return out;
    }
    for (const addrinfo* a = list.get(); a; a = a->ai_next) {
        // The copy below goes into a sockaddr_storage, so an entry longer than that is passed
        // over.
        if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
        ResolvedAddress r;
        std::memcpy(&r.address, a->ai_addr, a->ai_addrlen);
        r.length = a->ai_addrlen;
        r.text = AddressText(a->ai_addr, a->ai_addrlen);
        out.addresses.push_back(std::move(r));
    }
    if (out.addresses.empty()) out.result = NetResult::Failure("look up " + host + ": no address");
    return out;
}

// What a helper thread hands back; shared, so an abandoned lookup can still finish into it.
struct PendingLookup {
    StopSignal finished;
    std::mutex mutex;
    HostLookupResult answer;
};

}  // namespace

std::string AddressText(const sockaddr* address, socklen_t length) {
    char host[INET6_ADDRSTRLEN] = "?";
    std::uint16_t port = 0;
    // The length is checked before the cast, so a short buffer is not read as a full address.
    if (address->sa_family == AF_INET && length >= sizeof(sockaddr_in)) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        ::inet_ntop(AF_INET, &v4->sin_addr, host, sizeof host);
        // Ports are stored in network byte order: 13 is the bytes 00 0D, which a little-endian
        // machine would read as 3328 without ntohs.
        port = ntohs(v4->sin_port);
        return std::string(host) + ":" + std::to_string(port);
    }
    if (address->sa_family == AF_INET6 && length >= sizeof(sockaddr_in6)) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, host, sizeof host);
        port = ntohs(v6->sin6_port);
        // The brackets keep the colons of the address apart from the one before the port.
        return "[" + std::string(host) + "]:" + std::to_string(port);
    }
    return "(unknown address family)";
}

HostLookupResult ReadNumericAddress(const std::string& host, std::uint16_t port) {
    return Resolve(host, port, AI_NUMERICHOST);
}

HostLookupResult LookupHost(const std::string& host, std::uint16_t port, SteadyTime deadline, const StopSignal& stop) {
    if (host.empty()) return {NetResult::Failure("look up: no host name"), {}};
    // Numeric addresses need no lookup and never wait.
    HostLookupResult numeric = ReadNumericAddress(host, port);
    // A failure here only means the text is not numeric; its error is dropped and the name lookup
    // follows.
    if (numeric.result.ok()) return numeric;

    auto pending = std::make_shared<PendingLookup>();
    // On this path neither the deadline nor the stop signal is consulted.
    if (pending->finished.fd() < 0) return Resolve(host, port, 0);  // nothing to wait on: block
    try {
        // Everything is captured by value, because the thread may outlive this call and its
        // arguments.
        std::thread([pending, host, port] {
            HostLookupResult answer = Resolve(host, port, 0);
            {
                std::lock_guard lock(pending->mutex);
                pending->answer = std::move(answer);
            }
            // Raised after the answer is stored, so a caller that sees the signal finds the answer
            // complete.
            pending->finished.Raise();
        }).detach();
    } catch (const std::system_error& e) {
        return {NetResult::Failure("look up " + host + ": " + e.what()), {}};
    }
    switch (WaitForSocket(pending->finished.fd(), POLLIN, deadline, stop)) {
        case SocketReady::Stopped: return {NetResult::Abandoned(), {}};
        case SocketReady::TimedOut: return {NetResult::OutOfTime("look up " + host + ": no answer in time"), {}};
        case SocketReady::Ready: break;
    }
    // Only the raised signal proves an answer was stored; a wait that ends without it must not
    // read the answer.
    if (!pending->finished.raised()) return {NetResult::Failure("look up " + host + ": wait failed"), {}};
    std::lock_guard lock(pending->mutex);
    return std::move(pending->answer);
}

}  // namespace platform
