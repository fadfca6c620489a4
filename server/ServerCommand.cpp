/*
 * Parses the command line with CLI11 and then does one of two things: runs a single admin command,
 * or serves until SIGINT or SIGTERM. Options land in local variables first, and storage is opened
 * only after parsing and the checks that follow it have passed. The admin path opens the storage
 * with one connection, runs a callback on AdminCommands and returns its code. The serving path
 * blocks the stop signals, opens the storage, hands it to the Host, optionally starts the daytime
 * listener, and then waits in sigwait before stopping both in turn.
 */
#include "server/ServerCommand.h"

#include <CLI/CLI.hpp>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <iostream>
#include <string>
#include <vector>

#include "server/AdminCommands.h"
#include "server/DaytimeListener.h"
#include "server/Host.h"
#include "server/OpenStorage.h"
#include "server/Storage.h"
#include "server/Tokens.h"

namespace server {
namespace {

// These are the sysexits values EX_USAGE and EX_UNAVAILABLE. Errors that CLI11 finds while parsing
// carry its own codes instead.
constexpr int kExitUsage = 64;
constexpr int kExitUnavailable = 69;

struct ServeOptions {
    std::string listen = "127.0.0.1:8470";
    int threads = 16;
    int pool = 8;
    std::string tlsCert, tlsKey;
    int sessionCacheSeconds = 5;
    int daytimePort = -1;  ///< -1: no daytime service
};

/// Splits "HOST:PORT" or "[V6]:PORT"; false when it is neither.
bool SplitListen(const std::string& text, std::string& host, int& port) {
    // The last colon separates the port, so the colons inside a bracketed IPv6 address stay in the
    // host: "[::1]:8470" gives host "::1" and port 8470.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string digits = text.substr(colon + 1);
    // Allowing digits only refuses signs and spaces, and the limit of five keeps std::stoi from
    // overflowing: at most 99999 reaches the range check below. `host` is already written by now,
    // so the outputs mean nothing when the result is false.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::stoi(digits);
    return port <= 65535;
}

/// One line from stdin, without echo when it is a terminal.
std::string ReadSecretLine() {
    termios saved{};
    // The settings are saved only for a real terminal. Piped input skips the prompt and the echo
    // change, so a script can feed the password in.
    const bool tty = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (tty) {
        // The prompt goes to stderr, which keeps stdout for the command's results.
        std::fprintf(stderr, "new password: ");
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    // The line comes without its newline; at end of input it is an empty string, which the caller
    // passes on as it is.
    std::getline(std::cin, line);
    if (tty) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The user's Enter was not echoed either, so the cursor is moved to the next line here.
        std::fprintf(stderr, "\n");
    }
    return line;
}

int Serve(const std::string& db, const ServeOptions& o) {
    HostConfig config;
    if (!SplitListen(o.listen, config.address, config.port)) {
        std::cerr << "quorvale-server: --listen takes HOST:PORT\n";
        return kExitUsage;
    }
    config.threads = o.threads;
    config.tlsCertFile = o.tlsCert;
    config.tlsKeyFile = o.tlsKey;
    config.accounts.sessionCacheMs = o.sessionCacheSeconds * 1000LL;

    // Signals are taken by sigwait below; every thread started from here on inherits the mask.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // This must come before the storage and the host start. A signal that arrives during start-up
    // then stays pending and is taken by sigwait, instead of ending the process halfway.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    OpenedStorage opened = OpenStorage(db, o.pool);
    if (!opened.storage) {
        std::cerr << "quorvale-server: " << opened.error << "\n";
        return kExitUnavailable;
    }
    // The storage moves into the host here, so later lines use the `db` text and not `opened`.
    Host host(config, std::move(opened.storage));
    std::string error;
    if (!host.Start(error)) {
        std::cerr << "quorvale-server: " << error << "\n";
        return kExitUnavailable;
    }
    std::printf("quorvale-server: listening on %s (storage %s)\n", host.url().c_str(), DescribeStorage(db).c_str());

    // The daytime service answers on the same address as the HTTP host.
    std::unique_ptr<DaytimeListener> daytime;
    // 0 is a real request (any free port), so only a negative value means no daytime service. The
    // option's range check keeps the cast to 16 bits lossless.
    if (o.daytimePort >= 0) {
        DaytimeListener::Options options;
        options.address = config.address;
        options.port = static_cast<std::uint16_t>(o.daytimePort);
        daytime = DaytimeListener::Start(options, error);
        if (!daytime) {
            std::cerr << "quorvale-server: " << error << "\n";
            return kExitUnavailable;
        }
        // Prints the listener's own port and not the option, since with 0 the number is known only
        // after the start.
        std::printf("quorvale-server: daytime on port %u\n", static_cast<unsigned>(daytime->port()));
    }
    // stdout is fully buffered when it is a pipe or a file, and the main thread is about to block;
    // without the flush the lines above would not show up until exit.
    std::fflush(stdout);

    int signal = 0;
    // The main thread sleeps here while the threads started above serve. Either signal in the set
    // ends the wait, and both lead to the same orderly stop and exit code 0.
    sigwait(&stop, &signal);
    std::fprintf(stderr, "quorvale-server: stopping\n");
    daytime.reset();
    host.Stop();
    return 0;
}

/// Opens the storage for one admin command and runs it.
template <class Command>
int Admin(const std::string& db, Command&& command) {
    // One connection is enough, as a single command runs on this thread. `opened` owns the storage
    // and has to outlive `admin`, which works on it.
    OpenedStorage opened = OpenStorage(db, 1);
    if (!opened.storage) {
        std::cerr << "quorvale-server: " << opened.error << "\n";
        return AdminCommands::kFailed;
    }
    AdminCommands admin(*opened.storage, SystemNowMs, std::cout, std::cerr);
    return command(admin);
}

}  // namespace

// Parsing only fills the variables; the chain of tests at the end picks the action. The exit code
// comes from CLI11, from the checks here, from the admin command or from Serve.
int RunServerCommand(int argc, char** argv) {
    CLI::App app{"quorvale-server: the online services of Quorvale (accounts, documents, ranking)"};
    std::string db = "sqlite:quorvale-services.db";
    app.add_option("--db", db, "storage: sqlite:PATH or postgresql://USER@HOST/DB")->capture_default_str();

    ServeOptions serve;
    app.add_option("--listen", serve.listen, "address and port to serve on (port 0: any free one)")->capture_default_str();
    app.add_option("--threads", serve.threads, "request threads")->check(CLI::Range(1, 1024))->capture_default_str();
    app.add_option("--pool", serve.pool, "database connections")->check(CLI::Range(1, 256))->capture_default_str();
    app.add_option("--session-cache", serve.sessionCacheSeconds,
                   "seconds a looked-up session is trusted (a session ended elsewhere is refused within this)")
        ->check(CLI::Range(0, 300))
        ->capture_default_str();
    // The default is not shown in the help, because -1 lies outside the accepted range and merely
    // marks the option as not given.
    app.add_option("--daytime", serve.daytimePort,
                   "also answer the daytime protocol on TCP port PORT of the --listen address (13 is its "
                   "standard port; 0 picks a free one)")
        ->type_name("PORT")
        ->check(CLI::Range(0, 65535));
    app.add_option("--tls-cert", serve.tlsCert, "PEM certificate: serve HTTPS")->check(CLI::ExistingFile);
    app.add_option("--tls-key", serve.tlsKey, "PEM private key of the certificate")->check(CLI::ExistingFile);

    auto* accounts = app.add_subcommand("accounts", "list the accounts (uid, name, display name, created, blocked)");
    std::string uid, reason, name;
    auto* block = app.add_subcommand("block", "block an account (writes banned/UID)");
    block->add_option("uid", uid, "user id")->required();
    block->add_option("--reason", reason, "a note kept in the block document");
    auto* unblock = app.add_subcommand("unblock", "unblock an account (deletes banned/UID)");
    unblock->add_option("uid", uid, "user id")->required();
    std::vector<std::string> versions;
    auto* minimum = app.add_subcommand("set-min-version", "set version/version: the game must meet one of these");
    minimum->add_option("versions", versions, "versions such as 1.2.0")->required();
    bool generate = false;
    auto* reset = app.add_subcommand("reset-password", "set a new password (read from stdin) and end the sessions");
    reset->add_option("name", name, "account name")->required();
    reset->add_flag("--generate", generate, "make a random password and print it instead");
    // At most one command may be given, which is why block and unblock can share `uid`. None at
    // all is allowed too and means serving.
    app.require_subcommand(0, 1);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help arrives here as well, since CLI11 reports it as a ParseError; exit() prints the
        // help or the error and returns the matching code, 0 for help.
        return app.exit(e);
    }
    // The two sides differ exactly when one file is given without the other. Both or neither pass.
    if (serve.tlsCert.empty() != serve.tlsKey.empty()) {
        std::cerr << "quorvale-server: --tls-cert and --tls-key go together\n";
        return kExitUsage;
    }

    if (*accounts) return Admin(db, [](AdminCommands& a) { return a.ListAccounts(); });
    if (*block) return Admin(db, [&](AdminCommands& a) { return a.Block(uid, reason); });
    if (*unblock) return Admin(db, [&](AdminCommands& a) { return a.Unblock(uid); });
    if (*minimum) return Admin(db, [&](AdminCommands& a) { return a.SetMinimumVersion(versions); });
    if (*reset) {
        // The password is obtained before the storage is opened, so no database connection is held
        // while someone types.
        const std::string password = generate ? Tokens::NewPassword() : ReadSecretLine();
        const int code = Admin(db, [&](AdminCommands& a) { return a.ResetPassword(name, password); });
        // A generated password is printed only once the reset is done, so a password on stdout is
        // one that has been set.
        if (code == AdminCommands::kDone && generate) std::cout << password << "\n";
        return code;
    }
    return Serve(db, serve);
}

}  // namespace server
