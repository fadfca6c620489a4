#pragma once
// A thin owner of one libpq connection and its results, so no handle is ever freed by hand.
// Every value reaches SQL as a parameter of a prepared statement (or of PQexecParams); the
// only SQL texts sent whole are the host's own constants.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace server {

/// One result of a command.
class PgResult {
public:
    PgResult() = default;
    explicit PgResult(pg_result* result);
    /// The command worked (a command status or rows).
    bool ok() const;
    int rows() const;
    /// Text of a cell; empty for NULL.
    std::string Text(int row, int column) const;
    std::int64_t Int(int row, int column) const;
    /// The five-character SQLSTATE of a failure ("23505": a unique name taken).
    std::string SqlState() const;
    std::string Error() const;

private:
    struct Free {
        void operator()(pg_result* r) const;
    };
    std::unique_ptr<pg_result, Free> result_;
};

class PgConnection {
public:
    /// Connects with a libpq connection string or URI; null and `error` on failure.
    static std::unique_ptr<PgConnection> Connect(const std::string& conninfo, std::string& error);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    /// Runs host-owned SQL that takes no values (schema, BEGIN, COMMIT); may hold several
    /// statements.
    PgResult Exec(const char* sql);
    /// Prepares `sql` under `name` for this connection.
    bool Prepare(const char* name, const char* sql, std::string& error);
    /// Runs a prepared statement with text parameters (nullopt binds NULL).
    PgResult Run(const char* name, const std::vector<std::optional<std::string>>& params);
    /// True while the connection is usable.
    bool Healthy() const;
    /// Reconnects in place (prepared statements are gone afterwards).
    bool Reset();
    std::string Error() const;

private:
    explicit PgConnection(pg_conn* conn) : conn_(conn) {}
    pg_conn* conn_ = nullptr;
};

}  // namespace server
