/*
 * Spawns the server binary with its stdin and stdout on pipes, and turns the raw output into
 * lines. ReadLine keeps what it read past a newline in buffer_ for the next call, and ListenUrl
 * uses up one line through it. Wait collects the child once and remembers its code, which also
 * tells the destructor that nothing is left to stop.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace hosttest {

std::string ServerProcess::Binary() { return std::string(QUORVALE_TEST_BINARY_DIR) + "/app/quorvale-server"; }

ServerProcess::ServerProcess(const std::vector<std::string>& args, const std::string& input) {
    int out[2], in[2];
    if (::pipe(out) != 0 || ::pipe(in) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // If the child kept this write end, its stdin would never reach end of file.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    // The host's request log goes to stderr; the test reads only stdout.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all{Binary()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `all`, which must stay unchanged until the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // With pid_ at -1, Wait returns -1 and the destructor sends no signal.
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(in[0]);
    out_ = out[0];
    if (!input.empty()) (void)!::write(in[1], input.data(), input.size());
    ::close(in[1]);
}

ServerProcess::~ServerProcess() {
    // Once the child has been waited for, its pid may belong to another process, so it must not be
    // signalled.
    if (pid_ > 0 && !done_) {
        ::kill(pid_, SIGTERM);
        Wait();
    }
    if (out_ >= 0) ::close(out_);
}

std::string ServerProcess::ReadLine() {
    while (true) {
        const std::size_t newline = buffer_.find('\n');
        if (newline != std::string::npos) {
            std::string line = buffer_.substr(0, newline);
            buffer_.erase(0, newline + 1);
            return line;
        }
        char chunk[512];
        const ssize_t n = out_ >= 0 ? ::read(out_, chunk, sizeof chunk) : 0;
        // At end of output or on a read error, an unfinished last line is handed out once; later
        // calls return "".
        if (n <= 0) {
            std::string rest = std::move(buffer_);
            buffer_.clear();
            return rest;
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

int ServerProcess::Wait() {
    if (pid_ <= 0) return -1;
    if (!done_) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        done_ = true;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return code_;
}

std::string ServerProcess::ListenUrl() {
    const std::string line = ReadLine();
    const std::string marker = "listening on ";
    const std::size_t at = line.find(marker);
    if (at == std::string::npos) return {};
    const std::size_t start = at + marker.size();
    // Takes the text up to the next space. Without one, find gives npos and the length is larger
    // than what is left, so substr runs to the end of the line.
    return line.substr(start, line.find(' ', start) - start);
}

}  // namespace hosttest
