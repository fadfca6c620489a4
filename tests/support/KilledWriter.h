#pragma once
// A writer killed in the middle of its work: `work` runs in a real second process (fork)
// and calls `tick` after each step it finishes; once `steps` have finished, the writer is
// killed with SIGKILL wherever it is in the next ones. The parent must let go of the store
// before (no connection may cross the fork) and open it again after.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace killed_writer {

/// What became of the writer.
enum class End {
    Killed,         ///< killed by the signal, as meant
    StoppedItself,  ///< it ended (or failed) before the signal
    NoProcess,      ///< no pipe or no fork
};

/// Runs `work(tick)` in a child process and kills it after `steps` ticks.
inline End KillAfter(int steps, const std::function<void(const std::function<void()>& tick)>& work) {
    int progress[2];
    if (::pipe(progress) != 0) return End::NoProcess;
    const pid_t child = ::fork();
    if (child < 0) return End::NoProcess;
    if (child == 0) {
        ::close(progress[0]);
        work([&] {
            const char tick = 1;
            if (::write(progress[1], &tick, 1) != 1) ::_exit(4);
        });
        ::_exit(0);
    }
    ::close(progress[1]);
    bool allTicks = true;
    char tick = 0;
    for (int i = 0; i < steps && allTicks; ++i) allTicks = ::read(progress[0], &tick, 1) == 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(progress[0]);
    return allTicks && WIFSIGNALED(status) ? End::Killed : End::StoppedItself;
}

}  // namespace killed_writer
