#include "platform/SocketWait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "platform/StopSignal.h"

namespace platform {

SteadyTime DeadlineAfter(std::chrono::milliseconds timeout) {
    const SteadyTime now = std::chrono::steady_clock::now();
    if (timeout >= std::chrono::duration_cast<std::chrono::milliseconds>(kNoDeadline - now)) return kNoDeadline;
    return now + timeout;
}

SocketReady WaitForSocket(int fd, short events, SteadyTime deadline, const StopSignal& stop) {
    using namespace std::chrono;
    for (;;) {
        if (stop.raised()) return SocketReady::Stopped;
        // poll takes milliseconds as an int; long waits go round in slices of a minute.
        milliseconds slice = minutes(1);
        if (deadline != kNoDeadline) {
            const SteadyTime now = steady_clock::now();
            if (now >= deadline) return SocketReady::TimedOut;
            // Rounded up, so a wait never ends a fraction of a millisecond early and spins.
            slice = std::min(slice, duration_cast<milliseconds>(deadline - now + microseconds(999)));
        }
        if (stop.fd() < 0) slice = std::min(slice, StopSignal::kFallbackSlice);
        pollfd fds[2] = {{fd, events, 0}, {stop.fd(), POLLIN, 0}};
        const int n = ::poll(fds, stop.fd() >= 0 ? 2 : 1, static_cast<int>(slice.count()));
        if (n < 0 && errno != EINTR) return SocketReady::Ready;  // the socket call itself will report it
        if (stop.raised()) return SocketReady::Stopped;
        if (n > 0 && fds[0].revents != 0) return SocketReady::Ready;
    }
}

}  // namespace platform
