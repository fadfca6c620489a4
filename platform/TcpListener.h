#pragma once
// A listening TCP socket of the network layer: bound to one local address and port (or a
// free port the system picks), handing out each incoming connection as a TcpStream. The
// wait for a connection ends at once when its stop signal is raised.
#include <cstdint>
#include <string>

#include "platform/NetResult.h"
#include "platform/SocketWait.h"

namespace platform {

class StopSignal;
class TcpStream;

class TcpListener {
public:
    /// Connections the system holds for the listener before it accepts them.
    static constexpr int kDefaultBacklog = 16;

    /// A closed listener.
    TcpListener() = default;
    ~TcpListener();
    TcpListener(TcpListener&& other) noexcept;
    TcpListener& operator=(TcpListener&& other) noexcept;
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    /// Listens on the numeric `address` ("127.0.0.1", "0.0.0.0", "::1") and `port`, 0 for a
    /// free one. The port may be taken again at once after a listener on it closed.
    static NetResult Open(const std::string& address, std::uint16_t port, TcpListener& out,
                          int backlog = kDefaultBacklog);

    /// Waits for the next connection until `deadline` or until `stop` is raised.
    NetResult Accept(TcpStream& out, const StopSignal& stop, SteadyTime deadline = kNoDeadline);

    bool isOpen() const { return fd_ >= 0; }
    /// The port listened on (the one picked when opened with 0).
    std::uint16_t port() const { return port_; }
    /// Stops listening: later connections are refused.
    void Close();

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace platform
