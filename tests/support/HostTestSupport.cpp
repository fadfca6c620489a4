/*
 * Makes the database a host test runs on, starts a host over it and hands out HTTP clients. An
 * empty spec is the sign that no database was made, and SetUp checks it before opening storage.
 * The opened storage is moved into the host, and clients take their address from that host, so
 * they can be made only after SetUp has started it.
 */
#include "HostTestSupport.h"

#include <sodium.h>

#include "server/PgConnection.h"

namespace hosttest {

TestDatabase::TestDatabase(Backend backend) : backend_(backend) {
    if (backend == Backend::Sqlite) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvale-host-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so afterwards `pattern` holds the real folder name.
        if (!::mkdtemp(pattern.data())) {
            error_ = "no temporary folder";
            return;
        }
        dir_ = pattern;
        spec_ = "sqlite:" + (dir_ / "services.db").string();
        return;
    }
    const std::string url = PostgresUrl();
    if (url.empty()) {
        error_ = "no PostgreSQL server given (set QUORVALE_TEST_POSTGRES to a postgresql:// URI)";
        return;
    }
    // A schema of its own keeps parallel tests apart inside one database.
    if (sodium_init() < 0) return;
    // The number runs from 0 to 2147483647. The name has only lower-case letters, digits and
    // underscores, so it can stand unquoted in the SQL below.
    schema_ = "quorvale_test_" + std::to_string(randombytes_uniform(1u << 31));
    auto c = server::PgConnection::Connect(url, error_);
    if (!c) return;
    const std::string create = "CREATE SCHEMA " + schema_;
    const server::PgResult r = c->Exec(create.c_str());
    if (!r.ok()) {
        error_ = r.Error();
        return;
    }
    // Each connection opened from this spec starts in the new schema. The "=" inside the option's
    // value is written %3D because it sits in a URI query. The spec is set last, so the destructor
    // can take a non-empty one as proof that there is a schema to drop.
    spec_ = url + (url.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema_;
}

TestDatabase::~TestDatabase() {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    if (backend_ == Backend::Postgres && !spec_.empty()) {
        std::string error;
        if (auto c = server::PgConnection::Connect(PostgresUrl(), error)) {
            const std::string drop = "DROP SCHEMA " + schema_ + " CASCADE";
            c->Exec(drop.c_str());
        }
    }
}

void HostTest::SetUp() {
    database = std::make_unique<TestDatabase>(GetParam());
    // Only a run without a PostgreSQL server skips; a server that is named but fails is a test
    // failure.
    if (database->spec().empty() && GetParam() == Backend::Postgres && PostgresUrl().empty()) {
        GTEST_SKIP() << database->error();
    }
    ASSERT_FALSE(database->spec().empty()) << database->error();
    auto opened = server::OpenStorage(database->spec(), 4);
    ASSERT_TRUE(opened.storage) << opened.error;
    server::HostConfig config;
    config.threads = 4;
    config.accounts = policy;
    // Reads `now` at each call, so Advance takes effect in a host that is already running.
    config.clock = [this] { return now.load(); };
    config.log = log.Sink();
    host = std::make_unique<server::Host>(config, std::move(opened.storage));
    std::string error;
    ASSERT_TRUE(host->Start(error)) << error;
}

std::unique_ptr<server::ServicesClient> HostTest::Client() const {
    return std::make_unique<server::ServicesClient>(host->url());
}

// The steps build on each other: the account must exist before a code is asked for, and the code
// opens the session. A failed step is recorded but does not stop the test here.
std::unique_ptr<server::ServicesClient> HostTest::SignedIn(const std::string& name, std::string* uid) {
    auto client = Client();
    const auto created = client->CreateAccount(name, kPassword);
    EXPECT_TRUE(created.ok()) << created.status << " " << created.error;
    const auto code = client->RequestCode(name, kPassword);
    EXPECT_TRUE(code.ok()) << code.status << " " << code.error;
    const auto session = client->OpenSession(code.value.code);
    EXPECT_TRUE(session.ok()) << session.status << " " << session.error;
    if (uid) *uid = session.value.uid;
    return client;
}

}  // namespace hosttest
