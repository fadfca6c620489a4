// The daytime service: its line, a listener answering real connections on loopback, and the
// standalone quorvale-server run as a deployment would run it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "online/DaytimeReply.h"
#include "platform/StopSignal.h"
#include "platform/TcpStream.h"
#include "server/DaytimeLine.h"
#include "server/DaytimeListener.h"

// POSIX leaves it to the program to declare this; the spawn below passes it on so that the server
// inherits the test's environment.
extern char** environ;

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Builds a UTC time point, as sys_days counts from the system clock's epoch without any time zone.
system_clock::time_point At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return sys_days{year{y} / month{mo} / day{d}} + hours(h) + minutes(mi) + seconds(s);
}

/// Connects to loopback `port` and reads the whole answer.
std::string Ask(std::uint16_t port) {
    // Nothing raises this signal, so only an answer, an error or the 5 s limits can end the calls.
    platform::StopSignal never;
    platform::TcpStream stream;
    const platform::NetResult connected = platform::TcpStream::Connect("127.0.0.1", port, 5s, never, stream);
    EXPECT_TRUE(connected.ok()) << connected.error;
    std::string reply;
    // Reading to the end needs the server to close the connection, so a good result covers the
    // closing as well as the line.
    const platform::NetResult read = stream.ReadToEnd(reply, 512, 5s, never);
    EXPECT_TRUE(read.ok()) << read.error;
    return reply;
}

TEST(DaytimeLine, HasTheDayNumberAndTheUtcTimeInTheClientsFormat) {
    // The fraction must be cut, not rounded: rounding 23:59:59.999 up would give day 60735 and
    // 25-03-01 00:00:00.
    EXPECT_EQ(server::DaytimeLine(At(2025, 2, 28, 23, 59, 59) + milliseconds(999)),
              "60734 25-02-28 23:59:59 00 0 0 0.0 UTC(NIST) *\n");
    // Day zero of the count, which also shows that the day number is padded to five digits.
    EXPECT_EQ(server::DaytimeLine(At(1858, 11, 17, 0, 0, 0)), "00000 58-11-17 00:00:00 00 0 0 0.0 UTC(NIST) *\n");
    EXPECT_EQ(server::DaytimeLine(At(2000, 1, 1, 0, 0, 0)), "51544 00-01-01 00:00:00 00 0 0 0.0 UTC(NIST) *\n");
    // What the game's clock reads back from it, through the years it reads as this century.
    for (const auto t : {At(2000, 1, 1, 0, 0, 0), At(2024, 2, 29, 12, 0, 1), At(2029, 12, 31, 23, 59, 59)}) {
        const online::DaytimeReading got = online::ReadDaytimeReply(server::DaytimeLine(t));
        ASSERT_TRUE(got.time) << got.error;
        // Both sides are seconds since 1970; for the first case that is 946684800.
        EXPECT_EQ(got.time->SecondsSince(*core::DateTime::FromParts(1970, 1, 1)),
                  duration_cast<seconds>(t.time_since_epoch()).count());
    }
}

TEST(DaytimeListener, AnswersEveryConnectionWithOneLineAndClosesIt) {
    server::DaytimeListener::Options options;
    // A fixed clock makes the expected line exact, however long the connections take.
    options.clock = [] { return At(2025, 2, 28, 23, 59, 59); };
    std::string error;
    auto listener = server::DaytimeListener::Start(options, error);
    ASSERT_TRUE(listener) << error;
    ASSERT_NE(listener->port(), 0);
    // Each call opens a new connection, so the listener has to go on accepting after it has
    // answered one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Ask(listener->port()), "60734 25-02-28 23:59:59 00 0 0 0.0 UTC(NIST) *\n");
    EXPECT_EQ(listener->answered(), 3u);

    // A second listener cannot take a port that is in use.
    options.port = listener->port();
    // The first listener must still be alive here, since it is what holds the port.
    EXPECT_FALSE(server::DaytimeListener::Start(options, error));
    EXPECT_NE(error.find("daytime: listen on 127.0.0.1"), std::string::npos) << error;
}

TEST(DaytimeListener, StopsAtOnceWithAClientThatNeverReads) {
    std::string error;
    auto listener = server::DaytimeListener::Start({}, error);
    ASSERT_TRUE(listener) << error;
    platform::StopSignal never;
    platform::TcpStream idle;
    ASSERT_TRUE(platform::TcpStream::Connect("127.0.0.1", listener->port(), 5s, never, idle).ok());
    const auto start = steady_clock::now();
    // Destroys the listener while the client's connection is still open; the client has read
    // nothing and must not hold up the shutdown.
    listener.reset();
    EXPECT_LT(steady_clock::now() - start, 5s);
}

// Runs the server as a child process, learns its port from its output, compares its answer with
// this machine's clock and then ends it with SIGTERM.
TEST(QuorvaleServer, DaytimeAnswersTheMachinesUtcTimeUntilTerminated) {
    const std::filesystem::path binary = std::filesystem::path(QUORVALE_TEST_BINARY_DIR) / "app" / "quorvale-server";
    if (!std::filesystem::exists(binary)) GTEST_SKIP() << "quorvale-server is not built at " << binary;
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes into the pipe. The parent closes its own copy of the write
    // end after the spawn; otherwise a server that died early would leave the read below waiting
    // forever instead of seeing the end of the output.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string path = binary.string();
    // The HTTP host serves beside it, on a database of its own and a free port.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quorvale-daytime-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string db = "sqlite:" + (dir / "services.db").string();
    // The array points into `path` and `db`, so both strings must outlive the spawn, and it has to
    // end with a null pointer. Port 0 in both options lets the system pick free ports.
    char* argv[] = {const_cast<char*>(path.c_str()),  const_cast<char*>("--db"),
                    const_cast<char*>(db.c_str()),    const_cast<char*>("--listen"),
                    const_cast<char*>("127.0.0.1:0"), const_cast<char*>("--daytime"),
                    const_cast<char*>("0"),           nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    // Its second line (after the HTTP host's) names the port it picked.
    const std::string prefix = "quorvale-server: daytime on port ";
    std::string line;
    // Reads byte by byte so as to take no more than the line needs. If the output ends early the
    // line stays short or empty, and the check after the loop fails instead of hanging.
    for (int lines = 0; lines < 2 && !line.starts_with(prefix); ++lines) {
        line.clear();
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    }
    ::close(out[0]);
    ASSERT_TRUE(line.starts_with(prefix)) << line;
    const auto port = static_cast<std::uint16_t>(std::stoi(line.substr(prefix.size())));

    // The answer carries whole seconds, so the bounds are whole seconds too: asked at 10.7 s and
    // answered as 10, it still passes.
    const auto before = floor<seconds>(system_clock::now());
    const online::DaytimeReading got = online::ReadDaytimeReply(Ask(port));
    const auto after = system_clock::now();
    ASSERT_TRUE(got.time) << got.error;
    const auto answered = got.time->SecondsSince(*core::DateTime::FromParts(1970, 1, 1));
    EXPECT_GE(answered, duration_cast<seconds>(before.time_since_epoch()).count());
    EXPECT_LE(answered, duration_cast<seconds>(after.time_since_epoch()).count());

    // A process killed by the signal's default action would not count as exited, so this asks the
    // server to catch SIGTERM and return 0. Waiting for it also means that its database is no
    // longer in use when the folder is removed.
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::filesystem::remove_all(dir);
}

}  // namespace
