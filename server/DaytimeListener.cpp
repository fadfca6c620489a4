/*
 * Serves the time over TCP from one background thread: Start opens the port, the constructor
 * launches Run, and Run accepts a connection, writes one line and drops the connection before it
 * accepts the next. The accept, the write and the pause after a failed accept share one stop
 * signal, so raising it ends the thread's wait in each of them.
 */
#include "server/DaytimeListener.h"

#include <utility>

#include "platform/TcpStream.h"
#include "server/DaytimeLine.h"

namespace server {

std::unique_ptr<DaytimeListener> DaytimeListener::Start(Options options, std::string& error) {
    platform::TcpListener listener;
    const platform::NetResult opened = platform::TcpListener::Open(options.address, options.port, listener);
    if (!opened.ok()) {
        error = "daytime: " + opened.error;
        return nullptr;
    }
    return std::make_unique<DaytimeListener>(std::move(listener), std::move(options));
}

DaytimeListener::DaytimeListener(platform::TcpListener listener, Options options)
    : listener_(std::move(listener)), options_(std::move(options)), port_(listener_.port()) {
    // Filled in before the thread starts, because Run calls the clock without testing it and an
    // empty std::function throws.
    if (!options_.clock) options_.clock = [] { return std::chrono::system_clock::now(); };
    thread_ = std::thread([this] { Run(); });
}

DaytimeListener::~DaytimeListener() {
    // Raised before the join: Run ends only through this signal.
    stop_.Raise();
    thread_.join();
}

void DaytimeListener::Run() {
    while (!stop_.raised()) {
        platform::TcpStream connection;
        const platform::NetResult accepted = listener_.Accept(connection, stop_);
        if (accepted.stopped()) return;
        if (!accepted.ok()) {
            // Out of descriptors or the like: give the system a moment instead of spinning.
            if (stop_.WaitFor(std::chrono::milliseconds(100))) return;
            continue;
        }
        // The answer is the whole exchange: closing the connection ends it.
        if (connection.WriteAll(DaytimeLine(options_.clock()), options_.writeTimeout, stop_).ok()) ++answered_;
    }
}

}  // namespace server
