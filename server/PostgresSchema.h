#pragma once
// The host's tables in a PostgreSQL database, created and brought up to date by whichever
// host connects first: every start takes a transaction-wide advisory lock, reads the
// version in quorvale_schema and applies the missing steps, so hosts starting together
// never race and a database from a newer host is refused.
#include <string>

namespace server {

class PgConnection;

class PostgresSchema {
public:
    /// Version of the tables this host writes.
    static constexpr int kVersion = 1;
    /// Brings the database of `connection` up to date; false and `error` when it cannot.
    static bool Migrate(PgConnection& connection, std::string& error);
};

}  // namespace server
