// The quorvale-server program itself: two host processes over one PostgreSQL database serve
// the same players (one's writes are the other's reads, and a code from one opens a session
// on the other), and the admin commands block, unblock, set the minimum version, list
// accounts and reset passwords on the database the hosts use.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "ServerProcess.h"

namespace hosttest {
namespace {

using nlohmann::json;

class ProcessTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Postgres && PostgresUrl().empty()) {
            GTEST_SKIP() << "no PostgreSQL server given (set QUORVALE_TEST_POSTGRES to a postgresql:// URI)";
        }
        database = std::make_unique<TestDatabase>(GetParam());
        ASSERT_FALSE(database->spec().empty()) << database->error();
    }
    std::unique_ptr<ServerProcess> Serve() {
        return std::make_unique<ServerProcess>(std::vector<std::string>{
            "--db", database->spec(), "--listen", "127.0.0.1:0", "--threads", "4", "--pool", "2", "--session-cache", "0"});
    }
    /// Runs one admin command to its end; gives its exit code and first line.
    std::pair<int, std::string> Admin(std::vector<std::string> args, const std::string& input = {}) {
        args.insert(args.begin(), {"--db", database->spec()});
        ServerProcess p(args, input);
        std::string line = p.ReadLine();
        return {p.Wait(), line};
    }
    std::unique_ptr<TestDatabase> database;
};

// One host per SQLite file: sharing is PostgreSQL's part.
class SharedDatabaseTest : public ProcessTest {};

TEST_P(SharedDatabaseTest, TwoHostsOverOneDatabaseServeTheSamePlayers) {
    auto first = Serve();
    auto second = Serve();
    const std::string url1 = first->ListenUrl(), url2 = second->ListenUrl();
    ASSERT_FALSE(url1.empty());
    ASSERT_FALSE(url2.empty());
    ASSERT_NE(url1, url2);

    server::ServicesClient one(url1), two(url2);
    ASSERT_TRUE(one.CreateAccount("Kestrel", kPassword).ok());
    // The platform step on one host, the authentication step on the other.
    const auto code = one.RequestCode("Kestrel", kPassword);
    ASSERT_TRUE(code.ok());
    const auto session = two.OpenSession(code.value.code);
    ASSERT_TRUE(session.ok()) << session.error;
    EXPECT_EQ(one.OpenSession(code.value.code).error, "invalid_code");
    one.SetSession(session.value.token);

    const std::string path = "cloud/" + session.value.uid;
    ASSERT_TRUE(one.Set(path, {{"coin", 41}}).ok());
    EXPECT_EQ(two.Get(path).value.fields, (json{{"coin", 41}}));
    ASSERT_TRUE(two.Set(path, {{"coin", 42}}).ok());
    EXPECT_EQ(one.Get(path).value.fields, (json{{"coin", 42}}));
    ASSERT_TRUE(two.Set("rank/rank_0/ranklist/" + session.value.uid, {{"level", 9.5}}).ok());
    EXPECT_EQ(one.Query({"rank/rank_0/ranklist", "level", true, 10}).value.documents.size(), 1u);

    // Failed attempts count on both hosts alike.
    server::ServicesClient guesser(url1), guesser2(url2);
    for (int i = 0; i < 5; ++i) (i % 2 ? guesser : guesser2).RequestCode("Kestrel", "a wrong password");
    EXPECT_EQ(guesser2.RequestCode("Kestrel", kPassword).status, 429);
}

TEST_P(ProcessTest, AdminCommandsWorkOnTheHostsDatabase) {
    auto host = Serve();
    const std::string url = host->ListenUrl();
    ASSERT_FALSE(url.empty());
    server::ServicesClient player(url);
    ASSERT_TRUE(player.CreateAccount("Lumen", kPassword).ok());
    const auto session = player.OpenSession(player.RequestCode("Lumen", kPassword).value.code);
    ASSERT_TRUE(session.ok());
    const std::string uid = session.value.uid;

    const auto [listed, line] = Admin({"accounts"});
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(line.substr(0, uid.size() + 7), uid + "\tLumen\t") << line;
    EXPECT_NE(line.find("\t-"), std::string::npos) << line;

    EXPECT_EQ(Admin({"block", uid, "--reason", "test"}).first, 0);
    EXPECT_TRUE(player.Get("banned/" + uid).value.exists);
    EXPECT_NE(Admin({"accounts"}).second.find("blocked"), std::string::npos);
    EXPECT_EQ(Admin({"unblock", uid}).first, 0);
    EXPECT_FALSE(player.Get("banned/" + uid).value.exists);
    EXPECT_EQ(Admin({"block", "no-such-account"}).first, 1);

    EXPECT_EQ(Admin({"set-min-version", "1.2.0", "1.10.3"}).first, 0);
    EXPECT_EQ(player.Get("version/version").value.fields, (json{{"version", "1.2.0"}, {"version_2", "1.10.3"}}));
    EXPECT_EQ(Admin({"set-min-version", "1.2.x"}).first, 1);

    // A reset takes the new password from stdin and ends the account's sessions.
    EXPECT_EQ(Admin({"reset-password", "lumen"}, "a brand new password\n").first, 0);
    EXPECT_EQ(player.DescribeSession().status, 401);
    EXPECT_EQ(player.RequestCode("Lumen", kPassword).status, 401);
    EXPECT_TRUE(player.RequestCode("Lumen", "a brand new password").ok());
    const auto [generated, password] = Admin({"reset-password", "Lumen", "--generate"});
    EXPECT_EQ(generated, 0);
    EXPECT_EQ(password.size(), 43u);
    EXPECT_TRUE(player.RequestCode("Lumen", password).ok());
    EXPECT_EQ(Admin({"reset-password", "Nobody", "--generate"}).first, 1);

    // A storage it cannot open is a clear failure, not a crash.
    ServerProcess bad({"--db", "mysql://nowhere", "accounts"});
    EXPECT_EQ(bad.Wait(), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, ProcessTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, SharedDatabaseTest, ::testing::Values(Backend::Postgres), BackendName);

}  // namespace
}  // namespace hosttest
