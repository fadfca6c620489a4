#pragma once
// A thin owner of one SQLite connection and its prepared statements, so the store's code
// never frees a handle by hand. Every value reaches SQL through a bound parameter.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteDatabase {
public:
    /// One prepared statement. Bind, Step until done, and Reset before the next use; Reset
    /// also ends the statement's read of the file, so a finished SELECT never holds the WAL.
    class Statement {
    public:
        Statement() = default;
        Statement(Statement&& other) noexcept;
        Statement& operator=(Statement&& other) noexcept;
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        ~Statement();

        bool valid() const { return stmt_ != nullptr; }
        /// Binds parameter `index` (1-based) to a copy of `bytes`.
        void BindBlob(int index, std::span<const unsigned char> bytes);
        void BindText(int index, std::string_view text);
        void BindInt(int index, std::int64_t value);
        void BindDouble(int index, double value);
        /// Runs one step; returns the SQLite result code (SQLITE_ROW, SQLITE_DONE or an error).
        int Step();
        /// Copy of the blob in column `column` (0-based) of the current row.
        std::vector<unsigned char> ColumnBlob(int column) const;
        std::string ColumnText(int column) const;
        std::int64_t ColumnInt(int column) const;
        /// Clears bindings and rewinds; safe to call on an unused statement.
        void Reset();

    private:
        friend class SqliteDatabase;
        explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
        sqlite3_stmt* stmt_ = nullptr;
    };

    /// Result of opening a connection: `db` is set when `code` is SQLITE_OK.
    struct OpenResult {
        std::unique_ptr<SqliteDatabase> db;
        int code = 0;
        std::string error;
    };

    /// Opens `path` with the given sqlite3_open_v2 flags.
    static OpenResult Open(const std::filesystem::path& path, int flags);

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Runs SQL that takes no parameters (pragmas, BEGIN, COMMIT); returns the result code.
    int Exec(const char* sql);
    /// Prepares `sql`; the statement is invalid when it fails (see lastCode and ErrorMessage).
    Statement Prepare(const char* sql);
    /// Runs a pragma or query whose first column of the first row is text ("" when none).
    std::string QueryText(const char* sql, int* code = nullptr);

    int lastCode() const { return lastCode_; }
    /// Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;
    std::string ErrorMessage() const;
    /// True while a transaction is open on this connection.
    bool InTransaction() const;
    sqlite3* handle() const { return db_; }

private:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
    int lastCode_ = 0;
};

}  // namespace platform
