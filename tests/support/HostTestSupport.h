#pragma once
// What the host's tests share: a fresh database of either backend (a SQLite file in a
// temporary folder, or a schema of its own in the PostgreSQL database that
// QUORVALE_TEST_POSTGRES names), a real host on a loopback port over it with a clock the
// test moves by hand and a log it can read, and clients that talk to it over HTTP.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "server/Host.h"
#include "server/OpenStorage.h"
#include "server/ServicesClient.h"

namespace hosttest {

enum class Backend { Sqlite, Postgres };

/// The password of every test account.
inline constexpr const char* kPassword = "correct horse battery";

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}
inline void PrintTo(Backend backend, std::ostream* os) {
    *os << (backend == Backend::Sqlite ? "SQLite" : "PostgreSQL");
}

/// The PostgreSQL server of this run, or "" (then PostgreSQL tests skip).
inline std::string PostgresUrl() {
    const char* url = std::getenv("QUORVALE_TEST_POSTGRES");
    return url ? url : "";
}

/// One empty database, removed again at the end.
class TestDatabase {
public:
    explicit TestDatabase(Backend backend);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    /// The --db text of this database ("" when it could not be made; see error()).
    const std::string& spec() const { return spec_; }
    const std::string& error() const { return error_; }

private:
    Backend backend_;
    std::filesystem::path dir_;
    std::string schema_, spec_, error_;
};

/// Log lines of a host, kept for the test to read.
class CapturedLog {
public:
    server::LogSink Sink() {
        return [this](std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        };
    }
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

/// A host on 127.0.0.1 over a fresh database of the test's backend.
class HostTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    /// Stops the host. Fixtures that keep clients close them first: a host waits for its
    /// open connections (up to the keep-alive time) before it stops.
    void TearDown() override { host.reset(); }

    /// A client of the host with no session.
    std::unique_ptr<server::ServicesClient> Client() const;
    /// Creates the account `name` and returns a client signed in as it.
    std::unique_ptr<server::ServicesClient> SignedIn(const std::string& name, std::string* uid = nullptr);
    /// Moves the host's clock.
    void Advance(std::int64_t ms) { now += ms; }

    std::unique_ptr<TestDatabase> database;
    std::atomic<std::int64_t> now{1'750'000'000'000};
    CapturedLog log;
    std::unique_ptr<server::Host> host;
    server::AccountPolicy policy;  ///< set before SetUp's host starts (the default limits)
};

}  // namespace hosttest
