#pragma once
// Waiting on one socket of the network layer: until it is ready, a deadline passes or a
// stop signal is raised, whichever comes first. Shared by the lookup, stream and listener.
#include <chrono>

namespace platform {

class StopSignal;

enum class SocketReady { Ready, TimedOut, Stopped };

using SteadyTime = std::chrono::steady_clock::time_point;
/// No deadline at all (the wait ends only when ready or stopped).
inline constexpr SteadyTime kNoDeadline = SteadyTime::max();

/// The steady time `timeout` from now.
SteadyTime DeadlineAfter(std::chrono::milliseconds timeout);

/// Waits until `fd` reports one of `events` (POLLIN, POLLOUT; errors and hang-ups count as
/// ready, so the next call on the socket reports them), `deadline` passes or `stop` is raised.
SocketReady WaitForSocket(int fd, short events, SteadyTime deadline, const StopSignal& stop);

}  // namespace platform
