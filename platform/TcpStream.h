#pragma once
// One TCP connection of the network layer (client side, or a connection a listener
// accepted). Every step takes a time limit and a stop signal, so a thread blocked on an
// unreachable or silent peer can be ended at once; nothing here waits without bound.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/NetResult.h"

namespace platform {

class StopSignal;

class TcpStream {
public:
    /// A closed stream.
    TcpStream() = default;
    /// Takes ownership of a connected socket descriptor.
    explicit TcpStream(int fd) : fd_(fd) {}
    ~TcpStream();
    TcpStream(TcpStream&& other) noexcept;
    TcpStream& operator=(TcpStream&& other) noexcept;
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    /// Looks up `host` (a name or a numeric address) and connects to its addresses in turn,
    /// the lookup and every try within `timeout` in all. On success `out` holds the connection.
    static NetResult Connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout,
                             const StopSignal& stop, TcpStream& out);

    /// Reads until the peer closes the stream, within `timeout` in all. More than `maxBytes`
    /// is a failure (reading stops there); `text` holds what arrived either way.
    NetResult ReadToEnd(std::string& text, std::size_t maxBytes, std::chrono::milliseconds timeout,
                        const StopSignal& stop);
    /// Reads what is there or arrives first (at most `maxBytes`), within `timeout`; an empty
    /// `text` after success means the peer closed the stream.
    NetResult ReadSome(std::string& text, std::size_t maxBytes, std::chrono::milliseconds timeout,
                       const StopSignal& stop);
    /// Sends all of `data` within `timeout`.
    NetResult WriteAll(std::string_view data, std::chrono::milliseconds timeout, const StopSignal& stop);

    bool isOpen() const { return fd_ >= 0; }
    /// Closes the connection (the peer reads the end of the stream).
    void Close();

private:
    int fd_ = -1;
};

}  // namespace platform
