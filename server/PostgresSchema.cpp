/*
 * Creates or upgrades the tables inside one transaction, so a failure at any step leaves the
 * database as it was. Migrate takes the lock, reads the stored version, runs the steps above it
 * and writes the new version before committing. It must finish before statements are prepared on
 * any connection, because those name the tables and the function made here.
 */
#include "server/PostgresSchema.h"

#include <iterator>

#include "server/PgConnection.h"

namespace server {
namespace {

// Each entry brings the tables from the version before it to its own number. Paths and
// dotted field names compare byte by byte ("C"), as in the SQLite store, so both order ties
// alike.
constexpr const char* kSteps[] = {
    // 1: documents with their number index, accounts, sessions, one-time codes, attempts,
    // analytics events and push tokens.
    R"sql(
CREATE TABLE documents(
  path TEXT COLLATE "C" PRIMARY KEY, collection TEXT COLLATE "C" NOT NULL, id TEXT NOT NULL,
  data TEXT NOT NULL, updated BIGINT NOT NULL);
CREATE INDEX documents_collection ON documents(collection);
CREATE TABLE document_fields(
  path TEXT COLLATE "C" NOT NULL, collection TEXT COLLATE "C" NOT NULL, field TEXT COLLATE "C" NOT NULL,
  value DOUBLE PRECISION NOT NULL, PRIMARY KEY(path, field));
CREATE INDEX document_fields_order ON document_fields(collection, field, value, path);
-- One round trip and one transaction per write: the row lock of the upsert keeps two
-- writers of one document from mixing their index rows.
CREATE FUNCTION quorvale_set_document(p_path TEXT, p_collection TEXT, p_id TEXT, p_data TEXT,
                                      p_updated BIGINT, p_fields TEXT) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO documents(path, collection, id, data, updated)
    VALUES(p_path, p_collection, p_id, p_data, p_updated)
    ON CONFLICT(path) DO UPDATE SET data = excluded.data, updated = excluded.updated;
  DELETE FROM document_fields WHERE path = p_path;
  INSERT INTO document_fields(path, collection, field, value)
    SELECT p_path, p_collection, e.key, e.value::double precision FROM json_each_text(p_fields::json) AS e;
END $$;
CREATE TABLE accounts(
  uid TEXT PRIMARY KEY, name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE, display_name TEXT NOT NULL,
  password_hash TEXT NOT NULL, created BIGINT NOT NULL);
CREATE TABLE sessions(token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, expires BIGINT NOT NULL);
CREATE INDEX sessions_uid ON sessions(uid);
CREATE INDEX sessions_expires ON sessions(expires);
CREATE TABLE auth_codes(code_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, expires BIGINT NOT NULL);
CREATE INDEX auth_codes_expires ON auth_codes(expires);
CREATE TABLE attempts(key TEXT NOT NULL, at BIGINT NOT NULL);
CREATE INDEX attempts_key ON attempts(key, at);
CREATE INDEX attempts_at ON attempts(at);
CREATE TABLE events(id BIGSERIAL PRIMARY KEY, uid TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL,
  at BIGINT NOT NULL);
CREATE INDEX events_uid ON events(uid, id);
CREATE TABLE push_tokens(uid TEXT NOT NULL, token TEXT NOT NULL, platform TEXT NOT NULL, updated BIGINT NOT NULL,
  PRIMARY KEY(uid, token));
)sql",
};
// Migrate indexes kSteps by version, so a new step and a higher kVersion have to arrive together.
static_assert(std::size(kSteps) == PostgresSchema::kVersion);

// Any constant will do, as long as every host uses the same one.
constexpr const char* kLock = "SELECT pg_advisory_xact_lock(7153726589)";

}  // namespace

bool PostgresSchema::Migrate(PgConnection& c, std::string& error) {
    // The message is taken from the failed result rather than from the connection, so the ROLLBACK
    // cannot replace it.
    const auto fail = [&](const PgResult& r) {
        error = r.Error();
        c.Exec("ROLLBACK");
        return false;
    };
    PgResult r = c.Exec("BEGIN");
    if (!r.ok()) return fail(r);
    // The lock lasts until the transaction ends, which is why BEGIN comes first: on its own, this
    // statement would release it at once. A second host waits here and then, under the default
    // isolation level, reads the version the first one committed.
    if (!(r = c.Exec(kLock)).ok()) return fail(r);
    if (!(r = c.Exec("CREATE TABLE IF NOT EXISTS quorvale_schema(version INTEGER NOT NULL)")).ok()) return fail(r);
    // An empty table gives max() a NULL, which coalesce turns into 0, so a new database starts at
    // the first step.
    if (!(r = c.Exec("SELECT coalesce(max(version), 0) FROM quorvale_schema")).ok()) return fail(r);
    const int version = static_cast<int>(r.Int(0, 0));
    if (version > kVersion) {
        c.Exec("ROLLBACK");
        error = "the database was written by a newer services host (version " + std::to_string(version) + ")";
        return false;
    }
    // kSteps[v] leads from version v to v + 1. A new database at 0 runs kSteps[0] and reaches 1;
    // one already at 1 runs nothing.
    for (int v = version; v < kVersion; ++v) {
        if (!(r = c.Exec(kSteps[v])).ok()) return fail(r);
    }
    // Deleting before inserting keeps a single version row. Both statements go in one Exec, which
    // reports a failure of either.
    const std::string set =
        "DELETE FROM quorvale_schema; INSERT INTO quorvale_schema(version) VALUES(" + std::to_string(kVersion) + ")";
    if (!(r = c.Exec(set.c_str())).ok()) return fail(r);
    if (!(r = c.Exec("COMMIT")).ok()) return fail(r);
    return true;
}

}  // namespace server
