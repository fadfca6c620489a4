/*
 * Turns libpq's C calls into results that own their handle and into strings copied out of libpq's
 * memory. Connect yields a live connection or an error text, Prepare registers statements on it,
 * and Run executes them by name. Failures are not thrown: callers test ok() and then read Error or
 * SqlState.
 */
#include "server/PgConnection.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace server {

void PgResult::Free::operator()(pg_result* r) const { PQclear(r); }

PgResult::PgResult(pg_result* result) : result_(result) {}

bool PgResult::ok() const {
    if (!result_) return false;
    const ExecStatusType status = PQresultStatus(result_.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

int PgResult::rows() const { return result_ ? PQntuples(result_.get()) : 0; }

std::string PgResult::Text(int row, int column) const {
    // libpq reports a cell outside the result as null, so a bad index also reads as empty text.
    if (!result_ || PQgetisnull(result_.get(), row, column)) return {};
    return std::string(PQgetvalue(result_.get(), row, column),
                       static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
}

std::int64_t PgResult::Int(int row, int column) const {
    if (!result_ || PQgetisnull(result_.get(), row, column)) return 0;
    return std::strtoll(PQgetvalue(result_.get(), row, column), nullptr, 10);
}

std::string PgResult::SqlState() const {
    // The field is null on success and for errors libpq raises itself, such as a lost connection;
    // both give an empty string.
    const char* state = result_ ? PQresultErrorField(result_.get(), PG_DIAG_SQLSTATE) : nullptr;
    return state ? state : "";
}

std::string PgResult::Error() const {
    if (!result_) return "no result (connection lost)";
    std::string message = PQresultErrorMessage(result_.get());
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

std::unique_ptr<PgConnection> PgConnection::Connect(const std::string& conninfo, std::string& error) {
    pg_conn* conn = PQconnectdb(conninfo.c_str());
    if (!conn) {
        error = "out of memory";
        return nullptr;
    }
    // A failed attempt still returns an object. Its message lives inside it, so it is copied
    // before PQfinish frees it.
    if (PQstatus(conn) != CONNECTION_OK) {
        error = PQerrorMessage(conn);
        while (!error.empty() && error.back() == '\n') error.pop_back();
        PQfinish(conn);
        return nullptr;
    }
    std::unique_ptr<PgConnection> connection(new PgConnection(conn));
    // Notices (such as "relation already exists, skipping") are not worth a log line.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    return connection;
}

PgConnection::~PgConnection() { PQfinish(conn_); }

PgResult PgConnection::Exec(const char* sql) { return PgResult(PQexec(conn_, sql)); }

bool PgConnection::Prepare(const char* name, const char* sql, std::string& error) {
    // No parameter types are given, so the server infers them from the SQL; that lets Run send
    // numbers as text.
    PgResult r(PQprepare(conn_, name, sql, 0, nullptr));
    if (!r.ok()) error = r.Error();
    return r.ok();
}

PgResult PgConnection::Run(const char* name, const std::vector<std::optional<std::string>>& params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    // The pointers borrow from `params`, which outlives the blocking call below. The final 0 there
    // asks for text results, which Int depends on.
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    return PgResult(PQexecPrepared(conn_, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0));
}

// Reads the state libpq last saw, without a round trip: a dropped link shows only after some call
// has failed on it.
bool PgConnection::Healthy() const { return PQstatus(conn_) == CONNECTION_OK; }

bool PgConnection::Reset() {
    PQreset(conn_);
    return Healthy();
}

std::string PgConnection::Error() const {
    std::string message = PQerrorMessage(conn_);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    return message;
}

}  // namespace server
