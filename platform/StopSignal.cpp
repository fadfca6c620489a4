/*
 * Pairs an atomic flag with an eventfd. Raise sets the flag before writing to the descriptor, so a
 * thread that wakes in WaitFor finds the flag set.
 */
#include "platform/StopSignal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace platform {

StopSignal::StopSignal() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

StopSignal::~StopSignal() {
    if (fd_ >= 0) ::close(fd_);
}

void StopSignal::Raise() {
    raised_.store(true, std::memory_order_release);
    if (fd_ >= 0) {
        // The counter is never read back, so the descriptor stays readable from now on.
        const std::uint64_t one = 1;
        // If the counter is full the write is refused, but the descriptor is readable by then
        // anyway.
        [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);
    }
}

bool StopSignal::WaitFor(std::chrono::milliseconds timeout) const {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        if (raised()) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return raised();
        auto slice = left;
        // Without a descriptor poll merely sleeps, so a 100 ms wait becomes about five looks at
        // the flag.
        if (fd_ < 0) slice = std::min(slice, kFallbackSlice);
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, fd_ >= 0 ? 1 : 0, static_cast<int>(std::min<long long>(slice.count(), 1 << 30)));
    }
}

}  // namespace platform
