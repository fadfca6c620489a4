/*
 * Owns one non-blocking socket and gives its calls time limits by pairing each with WaitForSocket.
 * Connect resolves the host and tries the addresses through ConnectOne; the read and write methods
 * then loop over wait and transfer until they are done, stopped, out of time or failed. Each
 * public call turns its timeout into one fixed deadline at the start, so retries and partial
 * transfers do not extend it.
 */
#include "platform/TcpStream.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/HostLookup.h"
#include "platform/SocketWait.h"
#include "platform/StopSignal.h"

namespace platform {
namespace {

std::string Millis(std::chrono::milliseconds t) { return std::to_string(t.count()) + " ms"; }

// Connects one non-blocking socket to `to` by `deadline`.
NetResult ConnectOne(const ResolvedAddress& to, SteadyTime deadline, std::chrono::milliseconds timeout,
                     const StopSignal& stop, TcpStream& out) {
    // `deadline` governs the wait; `timeout` is here for the wording of the message alone.
    const int fd = ::socket(to.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return NetResult::Failure("connect " + to.text + ": " + std::strerror(errno));
    // Owns the descriptor from here, so each failed return below closes it and `out` is not
    // touched.
    TcpStream stream(fd);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to.address), to.length) != 0) {
        // EINPROGRESS is the normal answer of a non-blocking connect. A result of 0, as a local
        // peer may give, skips the wait altogether.
        if (errno != EINPROGRESS) return NetResult::Failure("connect " + to.text + ": " + std::strerror(errno));
        switch (WaitForSocket(fd, POLLOUT, deadline, stop)) {
            case SocketReady::Stopped: return NetResult::Abandoned();
            case SocketReady::TimedOut:
                return NetResult::OutOfTime("connect " + to.text + ": no answer within " + Millis(timeout));
            case SocketReady::Ready: break;
        }
        // A socket turns writable when the connect fails as well as when it succeeds, so SO_ERROR
        // has to tell which. A refused connection shows up here, not at connect().
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
        if (error != 0) return NetResult::Failure("connect " + to.text + ": " + std::strerror(error));
    }
    out = std::move(stream);
    return NetResult::Done();
}

}  // namespace

TcpStream::~TcpStream() { Close(); }

// Leaves the source closed, so two streams never close the same descriptor.
TcpStream::TcpStream(TcpStream&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

TcpStream& TcpStream::operator=(TcpStream&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void TcpStream::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

NetResult TcpStream::Connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout,
                             const StopSignal& stop, TcpStream& out) {
    out.Close();
    // Shared by the lookup and all tries: of 3000 ms, a lookup of 1000 ms and a refusal after 200
    // ms leave 1800 ms for the next address.
    const SteadyTime deadline = DeadlineAfter(timeout);
    HostLookupResult found = LookupHost(host, port, deadline, stop);
    if (!found.result.ok()) return found.result;
    // Each address in turn; the last failure is the one reported.
    NetResult last = NetResult::Failure("connect " + host + ": no address");
    for (const ResolvedAddress& address : found.addresses) {
        last = ConnectOne(address, deadline, timeout, stop, out);
        // A refused or unreachable address leads on to the next one. A stop or a timeout ends the
        // loop, since the same signal and deadline would end the next try too.
        if (last.ok() || last.status == NetStatus::Stopped || last.status == NetStatus::TimedOut) return last;
    }
    return last;
}

NetResult TcpStream::ReadSome(std::string& text, std::size_t maxBytes, std::chrono::milliseconds timeout,
                              const StopSignal& stop) {
    text.clear();
    if (fd_ < 0) return NetResult::Failure("read: not connected");
    const SteadyTime deadline = DeadlineAfter(timeout);
    for (;;) {
        switch (WaitForSocket(fd_, POLLIN, deadline, stop)) {
            case SocketReady::Stopped: return NetResult::Abandoned();
            case SocketReady::TimedOut: return NetResult::OutOfTime("read: nothing within " + Millis(timeout));
            case SocketReady::Ready: break;
        }
        // Grown to full size so that recv can write straight into it, then cut to what came.
        // `maxBytes` must be above 0: a read of 0 bytes returns 0, which looks like a closed
        // stream.
        text.resize(maxBytes);
        const ssize_t n = ::recv(fd_, text.data(), maxBytes, 0);
        if (n >= 0) {
            text.resize(static_cast<std::size_t>(n));
            return NetResult::Done();
        }
        // Drops the filler bytes, so a failure or a later timeout leaves `text` empty. The three
        // errors below mean that nothing was read yet, and the wait starts again.
        text.clear();
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return NetResult::Failure(std::string("read: ") + std::strerror(errno));
    }
}

NetResult TcpStream::ReadToEnd(std::string& text, std::size_t maxBytes, std::chrono::milliseconds timeout,
                               const StopSignal& stop) {
    text.clear();
    if (fd_ < 0) return NetResult::Failure("read: not connected");
    // Set once for the whole reply, so a peer that sends a byte now and then cannot prolong the
    // read.
    const SteadyTime deadline = DeadlineAfter(timeout);
    char buffer[512];
    for (;;) {
        switch (WaitForSocket(fd_, POLLIN, deadline, stop)) {
            case SocketReady::Stopped: return NetResult::Abandoned();
            case SocketReady::TimedOut:
                return NetResult::OutOfTime(text.empty() ? "read: no reply within " + Millis(timeout)
                                                         : "read: reply not finished within " + Millis(timeout));
            case SocketReady::Ready: break;
        }
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        // The peer's close is the one way to succeed here; a reply that has arrived in full still
        // waits for it.
        if (n == 0) return NetResult::Done();
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            return NetResult::Failure(std::string("read: ") + std::strerror(errno));
        }
        // With a limit of 1000, 900 bytes held and 200 new ones, 100 are kept and the read fails.
        // A reply of exactly 1000 passes. `text` never exceeds the limit, so the subtraction
        // cannot wrap.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            text.append(buffer, maxBytes - text.size());
            return NetResult::Failure("read: reply longer than " + std::to_string(maxBytes) + " bytes");
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// Sends first and waits only when the system takes nothing. Success means that the system took the
// bytes, not that the peer has read them; after a failure part of `data` may already be sent.
// Empty data on an open stream succeeds without a send.
NetResult TcpStream::WriteAll(std::string_view data, std::chrono::milliseconds timeout, const StopSignal& stop) {
    if (fd_ < 0) return NetResult::Failure("write: not connected");
    const SteadyTime deadline = DeadlineAfter(timeout);
    while (!data.empty()) {
        // MSG_NOSIGNAL: a peer that already left is an error here, not a signal that ends the process.
        const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
        if (n > 0) {
            // send may take just a part, so the view moves on to the unsent rest.
            data.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return NetResult::Failure(std::string("write: ") + std::strerror(errno));
        // Reached when the send buffer is full or a signal interrupted the call; the same bytes
        // are tried again once there is room.
        switch (WaitForSocket(fd_, POLLOUT, deadline, stop)) {
            case SocketReady::Stopped: return NetResult::Abandoned();
            case SocketReady::TimedOut: return NetResult::OutOfTime("write: not taken within " + Millis(timeout));
            case SocketReady::Ready: break;
        }
    }
    return NetResult::Done();
}

}  // namespace platform
