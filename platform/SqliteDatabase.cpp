/*
 * Wraps an SQLite connection and its prepared statements in owning objects that release their
 * handles on destruction. Open yields a connection or an error text; Prepare then hands out
 * statements that are bound, stepped, read by column and reset for another run. Exec, Prepare and
 * QueryText record their result in lastCode_, so it describes the latest of those calls, whereas a
 * direct Step only returns its code.
 */
#include "platform/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace platform {

SqliteDatabase::Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteDatabase::Statement& SqliteDatabase::Statement::operator=(Statement&& other) noexcept {
    // Without this test a self-move would finalize the statement and then keep the dead handle.
    // Finalizing null does nothing.
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

SqliteDatabase::Statement::~Statement() { sqlite3_finalize(stmt_); }

void SqliteDatabase::Statement::BindBlob(int index, std::span<const unsigned char> bytes) {
    // A zero-length blob must still bind as a blob, not as NULL.
    static const unsigned char kEmpty = 0;
    const void* data = bytes.empty() ? &kEmpty : bytes.data();
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's buffer need
    // not live until Step(). Parameter indexes start at 1, column indexes at 0.
    sqlite3_bind_blob(stmt_, index, data, static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

void SqliteDatabase::Statement::BindText(int index, std::string_view text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteDatabase::Statement::BindInt(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }

void SqliteDatabase::Statement::BindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }

// A moved-from statement holds null and reports SQLITE_MISUSE instead of reaching SQLite.
int SqliteDatabase::Statement::Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }

std::vector<unsigned char> SqliteDatabase::Statement::ColumnBlob(int column) const {
    // The value is fetched before its size, because fetching may convert it and change the byte
    // count. NULL and a zero-length blob both come back empty.
    const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    if (!data || size <= 0) return {};
    return {data, data + size};
}

std::string SqliteDatabase::Statement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    if (!text || size <= 0) return {};
    return {text, static_cast<std::size_t>(size)};
}

std::int64_t SqliteDatabase::Statement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

void SqliteDatabase::Statement::Reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    // sqlite3_reset() keeps old bindings; clearing them makes a parameter that is not bound again
    // read as NULL rather than as the last run's value.
    sqlite3_clear_bindings(stmt_);
}

SqliteDatabase::OpenResult SqliteDatabase::Open(const std::filesystem::path& path, int flags) {
    OpenResult result;
    sqlite3* raw = nullptr;
    result.code = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    if (result.code != SQLITE_OK) {
        // The message belongs to the handle, so it is taken before the close. SQLite leaves the
        // handle null only when it could not allocate one.
        result.error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(result.code);
        sqlite3_close_v2(raw);
        return result;
    }
    // Keeps results to primary codes, so comparisons with plain constants hold:
    // SQLITE_BUSY_SNAPSHOT, for example, arrives as SQLITE_BUSY.
    sqlite3_extended_result_codes(raw, 0);
    result.db.reset(new SqliteDatabase(raw));
    return result;
}

// The v2 close waits for statements not yet finalized, so one that outlives this object can still
// be finalized.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

int SqliteDatabase::Exec(const char* sql) {
    lastCode_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return lastCode_;
}

SqliteDatabase::Statement SqliteDatabase::Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    lastCode_ = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (lastCode_ != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return {};
    }
    return Statement(stmt);
}

// Returns the first column of the first row. No row counts as success with empty text, so the code
// alone cannot tell that from an empty value.
std::string SqliteDatabase::QueryText(const char* sql, int* code) {
    Statement stmt = Prepare(sql);
    std::string text;
    int rc = lastCode_;
    if (stmt.valid()) {
        rc = stmt.Step();
        if (rc == SQLITE_ROW) {
            text = stmt.ColumnText(0);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
        stmt.Reset();
    }
    lastCode_ = rc;
    if (code) *code = rc;
    return text;
}

int SqliteDatabase::Changes() const { return sqlite3_changes(db_); }

std::string SqliteDatabase::ErrorMessage() const { return sqlite3_errmsg(db_); }

// Autocommit is off between BEGIN and its COMMIT or ROLLBACK. Asking SQLite also catches a
// transaction that it rolled back itself after an error.
bool SqliteDatabase::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

}  // namespace platform
