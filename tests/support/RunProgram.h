#pragma once
// Runs one of the project's programs (the game, the support tool) as a real second process
// and gives back what it wrote and how it ended.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace run_program {

struct Run {
    int exitCode = -1;  ///< -1 when it did not end normally
    std::string out;    ///< what it wrote on stdout
    std::string err;    ///< what it wrote on stderr
};

/// The shell-quoted form of `text`.
inline std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

/// A program built beside the tests, e.g. Program("app/quorvale").
inline std::filesystem::path Program(const char* relative) {
    return std::filesystem::path(QUORVALE_TEST_BINARY_DIR) / relative;
}

/// Runs `program` with `args` (already quoted where needed) through the shell.
inline Run RunProgram(const std::filesystem::path& program, const std::string& args) {
    Run run;
    char errName[] = "/tmp/quorvale-run-err-XXXXXX";
    const int errFd = ::mkstemp(errName);
    if (errFd < 0) return run;
    ::close(errFd);
    const std::string command = Quoted(program.string()) + " " + args + " 2>" + Quoted(errName);
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (FILE* err = std::fopen(errName, "rb")) {
        std::array<char, 4096> buffer{};
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), err)) > 0) run.err.append(buffer.data(), n);
        std::fclose(err);
    }
    std::remove(errName);
    return run;
}

}  // namespace run_program
