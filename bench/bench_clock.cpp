// The network clock's cost per attempt against the game's own daytime listener on loopback:
// one whole attempt (connect, read the line to the end, parse it), beside a bare loopback
// connect and close with the socket calls alone, and the reply's parse by itself. The clock
// makes one attempt every 10 seconds, so these figures show it costs the game nothing.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "online/DaytimeReply.h"
#include "platform/StopSignal.h"
#include "platform/TcpStream.h"
#include "server/DaytimeListener.h"

namespace {

using namespace std::chrono_literals;

std::unique_ptr<server::DaytimeListener> Listener() {
    std::string error;
    auto listener = server::DaytimeListener::Start({}, error);
    if (!listener) std::abort();
    return listener;
}

void BM_ClockAttempt(benchmark::State& state) {
    auto listener = Listener();
    const platform::StopSignal never;
    for (auto _ : state) {
        platform::TcpStream stream;
        std::string reply;
        if (!platform::TcpStream::Connect("127.0.0.1", listener->port(), 3s, never, stream).ok() ||
            !stream.ReadToEnd(reply, 512, 3s, never).ok())
            state.SkipWithError("attempt failed");
        benchmark::DoNotOptimize(online::ReadDaytimeReply(reply));
    }
}
BENCHMARK(BM_ClockAttempt)->Unit(benchmark::kMicrosecond);

// The same exchange with bare blocking socket calls: connect, read until closed.
void BM_BareLoopbackExchange(benchmark::State& state) {
    auto listener = Listener();
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(listener->port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    char buffer[512];
    for (auto _ : state) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) state.SkipWithError("connect");
        while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
        }
        ::close(fd);
    }
}
BENCHMARK(BM_BareLoopbackExchange)->Unit(benchmark::kMicrosecond);

void BM_ReadDaytimeReply(benchmark::State& state) {
    const std::string line = "\n60734 25-02-28 23:59:59 00 0 0 742.8 UTC(NIST) * \n";
    for (auto _ : state) benchmark::DoNotOptimize(online::ReadDaytimeReply(line));
}
BENCHMARK(BM_ReadDaytimeReply);

}  // namespace

BENCHMARK_MAIN();
