#pragma once
// The host's idea of now, in milliseconds since 1970-01-01 UTC. Everything that expires
// (codes, sessions, attempt windows) and every server timestamp reads it, so tests move it
// by hand instead of waiting.
#include <chrono>
#include <cstdint>
#include <functional>

namespace server {

using Clock = std::function<std::int64_t()>;

/// The system clock.
inline std::int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace server
