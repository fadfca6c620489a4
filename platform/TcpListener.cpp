/*
 * Owns one listening descriptor, with -1 for closed, and turns its incoming connections into
 * TcpStream objects. Open builds the socket in a local listener and moves it to `out` once every
 * step has worked, so `out` is either fully listening or closed. Accept then alternates between
 * waiting in WaitForSocket, which watches the deadline and the stop signal, and a non-blocking
 * accept.
 */
#include "platform/TcpListener.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/HostLookup.h"
#include "platform/StopSignal.h"
#include "platform/TcpStream.h"

namespace platform {

TcpListener::~TcpListener() { Close(); }

// The source is left with -1, so the descriptor has one owner and is closed once.
TcpListener::TcpListener(TcpListener&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), port_(std::exchange(other.port_, 0)) {}

TcpListener& TcpListener::operator=(TcpListener&& other) noexcept {
    // Without this test, moving a listener onto itself would close its own socket.
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        port_ = std::exchange(other.port_, 0);
    }
    return *this;
}

void TcpListener::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    port_ = 0;
}

NetResult TcpListener::Open(const std::string& address, std::uint16_t port, TcpListener& out, int backlog) {
    out.Close();
    // The address is read as numbers, without a name lookup, so no stop signal or deadline is
    // needed here.
    HostLookupResult found = ReadNumericAddress(address, port);
    if (!found.result.ok()) return NetResult::Failure("listen on " + address + ": not a numeric address");
    const ResolvedAddress& at = found.addresses.front();
    const int fd = ::socket(at.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return NetResult::Failure("listen on " + at.text + ": " + std::strerror(errno));
    TcpListener listener;
    // From here the local object closes the socket on every early return. The error text is built
    // before that close, so errno is still the one of the failed call.
    listener.fd_ = fd;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&at.address), at.length) != 0 || ::listen(fd, backlog) != 0)
        return NetResult::Failure("listen on " + at.text + ": " + std::strerror(errno));
    // Asked of the system because port 0 lets it choose. The port comes in network byte order:
    // 8080 is the bytes 1F 90, which a little-endian machine would read as 36895 without ntohs.
    sockaddr_storage bound{};
    socklen_t size = sizeof bound;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size) != 0)
        return NetResult::Failure("listen on " + at.text + ": " + std::strerror(errno));
    listener.port_ = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6*>(&bound)->sin6_port)
                                                 : ntohs(reinterpret_cast<const sockaddr_in*>(&bound)->sin_port);
    out = std::move(listener);
    return NetResult::Done();
}

NetResult TcpListener::Accept(TcpStream& out, const StopSignal& stop, SteadyTime deadline) {
    out.Close();
    if (fd_ < 0) return NetResult::Failure("accept: not listening");
    for (;;) {
        switch (WaitForSocket(fd_, POLLIN, deadline, stop)) {
            case SocketReady::Stopped: return NetResult::Abandoned();
            case SocketReady::TimedOut: return NetResult::OutOfTime("accept: no connection in time");
            case SocketReady::Ready: break;
        }
        // The socket is non-blocking because a connection may vanish between the wait and this
        // call. The flags are given again for the new descriptor, since Linux does not pass them
        // on from the listener.
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            out = TcpStream(fd);
            return NetResult::Done();
        }
        // A peer that gave up before being accepted, or a signal: wait for the next one.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED || errno == EPROTO)
            continue;
        // Other errors, such as having no descriptors left, end the wait instead of being retried.
        return NetResult::Failure(std::string("accept: ") + std::strerror(errno));
    }
}

}  // namespace platform
