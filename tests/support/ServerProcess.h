#pragma once
// The real quorvale-server binary as a child process: started with arguments, its first
// line of output read (the address it listens on, or an admin command's answer), stopped
// with SIGTERM and waited for.
#include <string>
#include <vector>

namespace hosttest {

class ServerProcess {
public:
    /// Path of the built binary.
    static std::string Binary();

    /// Starts the binary with `args`; `input` goes to its stdin (then closed).
    explicit ServerProcess(const std::vector<std::string>& args, const std::string& input = {});
    /// Stops it (SIGTERM) if it still runs.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// The next line of its stdout ("" at the end).
    std::string ReadLine();
    /// Waits for it to end and gives its exit code (-1 when it died of a signal).
    int Wait();
    /// For a serving host: the URL from its "listening on URL" line ("" when none came).
    std::string ListenUrl();

private:
    int pid_ = -1;
    int out_ = -1;
    std::string buffer_;
    bool done_ = false;
    int code_ = -1;
};

}  // namespace hosttest
