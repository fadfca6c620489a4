#pragma once
// The outcome of one network step (name lookup, connect, read, write, accept): done, failed
// with a reason a person can read, out of time, or abandoned because its thread was asked
// to stop. A stopped step is not a failure of the peer, so callers count it apart.
#include <string>

namespace platform {

enum class NetStatus { Ok, Failed, TimedOut, Stopped };

struct NetResult {
    NetStatus status = NetStatus::Ok;
    /// What went wrong ("connect 127.0.0.1:13: Connection refused"); empty when Ok or Stopped.
    std::string error;

    bool ok() const { return status == NetStatus::Ok; }
    bool stopped() const { return status == NetStatus::Stopped; }

    static NetResult Done() { return {}; }
    static NetResult Failure(std::string why) { return {NetStatus::Failed, std::move(why)}; }
    static NetResult OutOfTime(std::string why) { return {NetStatus::TimedOut, std::move(why)}; }
    static NetResult Abandoned() { return {NetStatus::Stopped, {}}; }
};

}  // namespace platform
