// Two copies of the real game, each on its own data folder and at the same time, against one
// real quorvale-server (over PostgreSQL, and over SQLite): each player makes an account on
// the sign-in panel, reaches "TOUCH TO START" and walks into the first hunting ground under an
// account of its own; the host then lists both accounts. The scripts drive the games as a
// player would, through the automation interface.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "HostTestSupport.h"
#include "RunProgram.h"
#include "SaveOnDisk.h"
#include "ServerProcess.h"

namespace {

using nlohmann::json;

/// A player's first start: the sign-in panel, a new account, the title's gate, a new hero.
std::string FirstStart(const std::string& name, const std::string& dump) {
    return "wait 0.2\n"
           "expect chain.panels.signInPanel == true\n"
           "expect title.gameStart == false\n"
           "tap NameField\n"
           "type " +
           name +
           "\n"
           "tap PasswordField\n"
           "type \"" +
           std::string(hosttest::kPassword) +
           "\"\n"
           "tap CreateButton\n"
           "wait 0.5\n"
           "expect title.startText == \"TOUCH TO START\"\n"
           "expect chain.playerName == " +
           name +
           "\n"
           "expect account.signedIn == true\n"
           "wait 0.5\n"
           "tap StartButton\nframes 2\ntap Toggle_0\nframes 2\ntap Toggle_1\nframes 2\ntap AgreeButton\n"
           "frames 2\ntap Boy\nframes 2\ntap ConfirmButton\n"
           "wait 2.5\n"
           "expect scene == Map\n"
           "dump " +
           dump + "\n";
}

class TwoGamesTest : public ::testing::TestWithParam<hosttest::Backend> {};

TEST_P(TwoGamesTest, TwoGamesOnOneHostPlayUnderAccountsOfTheirOwn) {
    hosttest::TestDatabase database(GetParam());
    if (database.spec().empty() && GetParam() == hosttest::Backend::Postgres && hosttest::PostgresUrl().empty())
        GTEST_SKIP() << database.error();
    ASSERT_FALSE(database.spec().empty()) << database.error();
    ASSERT_EQ(hosttest::ServerProcess({"--db", database.spec(), "set-min-version", "0.1.0"}).Wait(), 0);
    hosttest::ServerProcess server({"--db", database.spec(), "--listen", "127.0.0.1:0"});
    const std::string url = server.ListenUrl();
    ASSERT_FALSE(url.empty());

    SaveOnDisk work{"quorvale-two-games"};
    const auto play = [&](const std::string& name) {
        const std::filesystem::path script = work.dir() / (name + ".txt");
        const std::filesystem::path dump = work.dir() / (name + ".json");
        std::ofstream(script) << FirstStart(name, dump.string());
        const std::string args = "--headless --seed 1 --data-dir " + run_program::Quoted((work.dir() / name).string()) +
                                 " --services " + url + " --script " + run_program::Quoted(script.string());
        return std::async(std::launch::async,
                          [args] { return run_program::RunProgram(run_program::Program("app/quorvale"), args); });
    };
    auto ayla = play("Ayla");
    auto bram = play("Bram");
    std::set<std::string> uids;
    for (auto* game : {&ayla, &bram}) {
        const run_program::Run run = game->get();
        EXPECT_EQ(run.exitCode, 0) << run.err;
    }
    for (const char* name : {"Ayla", "Bram"}) {
        std::ifstream in(work.dir() / (std::string(name) + ".json"));
        const json state = json::parse(in, nullptr, false);
        ASSERT_TRUE(state.is_object()) << name;
        EXPECT_EQ(state["account"]["displayName"], name);
        EXPECT_EQ(state["record"]["uid"], state["account"]["uid"]) << "each save is claimed for its own account";
        uids.insert(state["account"]["uid"].get<std::string>());
    }
    EXPECT_EQ(uids.size(), 2u);

    hosttest::ServerProcess list({"--db", database.spec(), "accounts"});
    std::string lines;
    for (std::string line = list.ReadLine(); !line.empty(); line = list.ReadLine()) lines += line + "\n";
    EXPECT_EQ(list.Wait(), 0);
    for (const std::string& uid : uids) EXPECT_NE(lines.find(uid), std::string::npos) << lines;
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoGamesTest,
                         ::testing::Values(hosttest::Backend::Postgres, hosttest::Backend::Sqlite),
                         hosttest::BackendName);

}  // namespace
