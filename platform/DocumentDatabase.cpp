/*
 * Holds what is common to document stores: the JSON forms of timestamps, the query check, the
 * parsing of stored text, and the queue of finished requests. Complete adds to ready_ under mutex_
 * from any thread, and the two RunCompletions overloads take from it on the caller's thread. Both
 * let go of the lock before running a completion, because a completion may queue more work and the
 * mutex is not recursive.
 */
#include "platform/DocumentDatabase.h"

#include "platform/DocumentIndex.h"
#include "platform/DocumentPath.h"

#include <cstdint>
#include <utility>

namespace platform {
namespace {
constexpr const char* kServerTimestampKey = "$serverTimestamp";
constexpr const char* kTimestampKey = "$timestamp";
}  // namespace

nlohmann::json DocumentDatabase::ServerTimestamp() { return nlohmann::json{{kServerTimestampKey, true}}; }

bool DocumentDatabase::IsServerTimestamp(const nlohmann::json& value) {
    if (!value.is_object() || value.size() != 1) return false;
    const auto it = value.find(kServerTimestampKey);
    // Only the boolean true counts; {"$serverTimestamp": 1} is an ordinary map.
    return it != value.end() && *it == true;
}

nlohmann::json DocumentDatabase::Timestamp(std::int64_t ms) { return nlohmann::json{{kTimestampKey, ms}}; }

bool DocumentDatabase::IsTimestamp(const nlohmann::json& value) {
    if (!value.is_object() || value.size() != 1) return false;
    const auto it = value.find(kTimestampKey);
    return it != value.end() && it->is_number_integer();
}

std::int64_t DocumentDatabase::TimestampMs(const nlohmann::json& value) {
    // A result of 0 can also be a real timestamp at 1970, so a caller that must tell them apart
    // asks IsTimestamp first.
    if (!IsTimestamp(value)) return 0;
    // The JSON library parses non-negative integers as unsigned, so 9223372036854775808 passes
    // IsTimestamp and would turn negative without the range test.
    const auto& ms = value.find(kTimestampKey);
    // A stored count beyond the signed range is no time this game writes.
    return ms->is_number_unsigned() && ms->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)
               ? 0
               : ms->get<std::int64_t>();
}

void DocumentDatabase::FillServerTimestamps(nlohmann::json& value, std::int64_t nowMs) {
    if (IsServerTimestamp(value)) {
        value = Timestamp(nowMs);
        return;
    }
    if (value.is_object() || value.is_array()) {
        for (auto& child : value) FillServerTimestamps(child, nowMs);
    }
}

std::string DocumentDatabase::QueryProblem(const DocumentQuery& query) {
    if (!DocumentPath::IsCollection(query.collection)) return "not a collection path";
    if (query.limit < 1 || query.limit > kMaxQueryLimit) return "query limit out of range";
    if (query.orderBy.empty() || query.orderBy.size() > DocumentIndex::kMaxField) return "bad field name";
    return {};
}

DocumentSnapshot DocumentDatabase::Parsed(const StoredRead& read) {
    DocumentSnapshot snap;
    snap.ok = read.ok;
    snap.id = read.document.id;
    snap.error = read.error;
    // A document that is absent is a successful read: `ok` stays true, `exists` false and `fields`
    // an empty object.
    if (!read.ok || !read.exists) return snap;
    // With exceptions turned off, bad text yields a discarded value, which is not an object. The
    // one test below therefore refuses both broken JSON and valid JSON of another kind, such as an
    // array.
    auto fields = nlohmann::json::parse(read.document.json, nullptr, false);
    if (!fields.is_object()) {
        snap.ok = false;
        snap.error = "stored document does not parse";
        return snap;
    }
    snap.exists = true;
    snap.fields = std::move(fields);
    return snap;
}

QueryResult DocumentDatabase::Parsed(const StoredQuery& query) {
    QueryResult result;
    result.ok = query.ok;
    result.error = query.error;
    for (const StoredDocument& d : query.documents) {
        auto fields = nlohmann::json::parse(d.json, nullptr, false);
        // The result stays ok, so it can hold fewer documents than the stored query did.
        if (!fields.is_object()) continue;
        DocumentSnapshot snap;
        snap.ok = snap.exists = true;
        snap.id = d.id;
        snap.fields = std::move(fields);
        result.documents.push_back(std::move(snap));
    }
    return result;
}

DocumentDatabase::~DocumentDatabase() = default;

int DocumentDatabase::RunCompletions() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(ready_);
    }
    // Completions may issue new requests; those land in ready_ for the next frame.
    for (auto& completion : batch) {
        if (completion) completion();
    }
    return static_cast<int>(batch.size());
}

int DocumentDatabase::RunCompletions(int count, std::chrono::milliseconds wait) {
    int ran = 0;
    while (ran < count) {
        std::function<void()> completion;
        {
            std::unique_lock lock(mutex_);
            // The wait applies to each completion, so a count of 3 with 10 ms can block for about
            // 30 ms. Taking one at a time lets a completion queued by an earlier one count towards
            // `count`.
            if (!queued_.wait_for(lock, wait, [this] { return !ready_.empty(); })) break;
            completion = std::move(ready_.front());
            ready_.erase(ready_.begin());
        }
        if (completion) completion();
        ++ran;
    }
    return ran;
}

void DocumentDatabase::Complete(std::function<void()> completion) {
    {
        std::lock_guard lock(mutex_);
        ready_.push_back(std::move(completion));
    }
    queued_.notify_all();
}

}  // namespace platform
