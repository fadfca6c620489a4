#pragma once
// A real TCP server on loopback that the clock tests start, stop and make misbehave: it
// answers a given text and closes, keeps the connection open without a word, or answers only
// after the client gave up. Each misbehaviour is driven by the client's own moves (its
// time-outs, its hang-up), never by sleeping. Also the address of a port nobody listens on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/TimeServerAddress.h"
#include "platform/StopSignal.h"
#include "platform/TcpListener.h"
#include "platform/TcpStream.h"

class LoopbackServer {
public:
    enum class Mode {
        Reply,       ///< sends `reply` (maybe empty, maybe a fragment) and closes
        Silent,      ///< accepts and never answers until stopped
        AfterHangUp  ///< answers `reply` only once the client has closed its side
    };

    explicit LoopbackServer(Mode mode, std::string reply = {}, int backlog = platform::TcpListener::kDefaultBacklog)
        : mode_(mode), reply_(std::move(reply)) {
        const platform::NetResult opened = platform::TcpListener::Open("127.0.0.1", 0, listener_, backlog);
        EXPECT_TRUE(opened.ok()) << opened.error;
        port_ = listener_.port();
        thread_ = std::thread([this] { Run(); });
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// Stops answering and closes the port: later connections are refused.
    void Stop() {
        if (!thread_.joinable()) return;
        stop_.Raise();
        thread_.join();
        listener_.Close();
    }

    online::TimeServerAddress address() const { return {"127.0.0.1", port_}; }
    int accepted() const { return accepted_.load(); }
    /// Waits until `count` connections were accepted (true) or `timeout` passed.
    bool WaitForAccepted(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return accepted_.load() >= count; });
    }

    /// A loopback address where nothing listens: connecting to it is refused.
    static online::TimeServerAddress Refusing() {
        platform::TcpListener probe;
        EXPECT_TRUE(platform::TcpListener::Open("127.0.0.1", 0, probe).ok());
        const std::uint16_t port = probe.port();
        probe.Close();
        return {"127.0.0.1", port};
    }

private:
    void Run() {
        std::vector<platform::TcpStream> held;
        for (;;) {
            platform::TcpStream c;
            if (!listener_.Accept(c, stop_).ok()) return;
            {
                std::lock_guard lock(mutex_);
                ++accepted_;
            }
            changed_.notify_all();
            const auto forever = std::chrono::hours(1);
            switch (mode_) {
                case Mode::Reply: c.WriteAll(reply_, forever, stop_); break;
                case Mode::Silent: held.push_back(std::move(c)); break;
                case Mode::AfterHangUp: {
                    std::string got;
                    while (c.ReadSome(got, 64, forever, stop_).ok() && !got.empty()) {
                    }
                    c.WriteAll(reply_, forever, stop_);
                    break;
                }
            }
        }
    }

    const Mode mode_;
    const std::string reply_;
    platform::TcpListener listener_;
    std::uint16_t port_ = 0;
    platform::StopSignal stop_;
    std::atomic<int> accepted_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};
