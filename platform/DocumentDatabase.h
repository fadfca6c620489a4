#pragma once
// The client side of the document database: documents addressed by path
// ("collection/doc/sub/doc") holding JSON objects; read, replace, delete, and an ordered
// query over one collection by one field with a limit. Requests never block the caller;
// each completion is queued and runs on the frame thread when RunCompletions is called
// (once per frame), so a completion may touch game state freely. A failed request comes
// back as an outcome with `ok` false, never as an exception.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

/// Outcome of a write (set or delete).
struct DocumentResult {
    bool ok = false;
    std::string error;  ///< plain words when not ok; never holds document contents
};

/// One document as read.
struct DocumentSnapshot {
    bool ok = false;      ///< the read itself worked
    bool exists = false;  ///< a document is stored at the path
    std::string id;       ///< last segment of its path
    nlohmann::json fields = nlohmann::json::object();
    std::string error;
};

/// An ordered query over the documents directly inside one collection.
struct DocumentQuery {
    std::string collection;  ///< collection path, e.g. "rank/level/ranklist"
    /// Field to order by: a top-level name, or names joined by '.' for a nested field.
    /// Documents where the field is missing or not a number or text are left out.
    std::string orderBy;
    bool descending = false;
    int limit = 10;  ///< 1 to kMaxQueryLimit
};

/// A document as stored: its id and its JSON text, not parsed (the services host passes the
/// text on into its replies as it is).
struct StoredDocument {
    std::string id;
    std::string json;
};

/// One stored document as read: `exists` with `document` set, or not.
struct StoredRead {
    bool ok = false;
    bool exists = false;
    StoredDocument document;
    std::string error;
};

/// Stored documents of a query, in order.
struct StoredQuery {
    bool ok = false;
    std::vector<StoredDocument> documents;
    std::string error;
};

/// Result of a query, in order.
struct QueryResult {
    bool ok = false;
    std::vector<DocumentSnapshot> documents;
    std::string error;
};

/// The document database as the game uses it.
class DocumentDatabase {
public:
    using WriteDone = std::function<void(const DocumentResult&)>;
    using ReadDone = std::function<void(const DocumentSnapshot&)>;
    using QueryDone = std::function<void(const QueryResult&)>;

    static constexpr int kMaxQueryLimit = 1000;
    /// Largest document accepted, as JSON text, bytes.
    static constexpr std::size_t kMaxDocumentBytes = 1 << 20;

    /// A field value that the store replaces, at write time, by a timestamp of its own clock.
    static nlohmann::json ServerTimestamp();
    static bool IsServerTimestamp(const nlohmann::json& value);
    /// A timestamp value: {"$timestamp": milliseconds since 1970-01-01 UTC}. Stored documents
    /// hold timestamps in this form, so a reader can tell them from plain integers.
    static nlohmann::json Timestamp(std::int64_t ms);
    static bool IsTimestamp(const nlohmann::json& value);
    /// The milliseconds of a timestamp value (0 when `value` is not one).
    static std::int64_t TimestampMs(const nlohmann::json& value);
    /// Replaces every server-timestamp value inside `value` by a timestamp of `nowMs` (what a
    /// store does at write time).
    static void FillServerTimestamps(nlohmann::json& value, std::int64_t nowMs);
    /// What is wrong with `query` (collection path, field name, limit), or "" when nothing.
    static std::string QueryProblem(const DocumentQuery& query);
    /// A stored read or query with its documents parsed. A stored text that does not parse
    /// fails a read and is left out of a query, never returned half-read.
    static DocumentSnapshot Parsed(const StoredRead& read);
    static QueryResult Parsed(const StoredQuery& query);

    virtual ~DocumentDatabase();

    /// Reads the document at `path`.
    virtual void Get(std::string path, ReadDone done) = 0;
    /// Replaces the document at `path` with `fields` (a JSON object), creating it if absent.
    virtual void Set(std::string path, nlohmann::json fields, WriteDone done = {}) = 0;
    /// Deletes the document at `path` (its sub-collections stay). Deleting nothing is ok.
    virtual void Delete(std::string path, WriteDone done = {}) = 0;
    /// Runs an ordered query.
    virtual void Query(DocumentQuery query, QueryDone done) = 0;
    /// Blocks until every request made so far has finished and its completion is queued
    /// (shutdown and tests; the game never calls this on a frame).
    virtual void WaitIdle() = 0;

    /// Runs the queued completions on the calling (frame) thread; returns how many ran.
    int RunCompletions();
    /// Runs exactly `count` completions, in order, waiting up to `wait` for each one not yet
    /// queued (a replay hands them over in the frame the play had them); returns how many ran.
    int RunCompletions(int count, std::chrono::milliseconds wait);

protected:
    /// Queues a completion; safe from any thread.
    void Complete(std::function<void()> completion);

private:
    std::mutex mutex_;
    std::condition_variable queued_;
    std::vector<std::function<void()>> ready_;
};

}  // namespace platform
