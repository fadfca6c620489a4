#pragma once
// A daytime server: listens on one TCP address and answers every connection with one
// DaytimeLine from its clock (the machine's UTC clock unless given another), then closes
// it. It runs on a thread of its own, one connection after the other (an answer takes
// microseconds), and stops at once when destroyed, also in the middle of an answer.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/StopSignal.h"
#include "platform/TcpListener.h"

namespace server {

class DaytimeListener {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    /// The daytime protocol's own port.
    static constexpr std::uint16_t kStandardPort = 13;

    struct Options {
        /// Numeric local address: "127.0.0.1" for this machine only, "0.0.0.0" for every interface.
        std::string address = "127.0.0.1";
        /// 0 picks a free port (see port()).
        std::uint16_t port = 0;
        /// Source of the time answered; empty for the machine's UTC clock.
        Clock clock;
        /// Longest a client may take to accept the answer before it is dropped.
        std::chrono::milliseconds writeTimeout{1000};
    };

    /// Opens the port and starts answering; null, with `error` filled, when it cannot be opened.
    static std::unique_ptr<DaytimeListener> Start(Options options, std::string& error);

    /// Answers on `listener` (open) from its own thread until destroyed.
    DaytimeListener(platform::TcpListener listener, Options options);
    ~DaytimeListener();
    DaytimeListener(const DaytimeListener&) = delete;
    DaytimeListener& operator=(const DaytimeListener&) = delete;

    /// The port listened on.
    std::uint16_t port() const { return port_; }
    /// Answers sent whole so far.
    std::uint64_t answered() const { return answered_.load(); }

private:
    void Run();

    platform::TcpListener listener_;
    Options options_;
    std::uint16_t port_ = 0;
    std::atomic<std::uint64_t> answered_{0};
    platform::StopSignal stop_;
    std::thread thread_;
};

}  // namespace server
