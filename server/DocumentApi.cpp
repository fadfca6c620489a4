/*
 * Turns document requests into storage calls and storage results into replies. Each operation
 * passes its gates in the same order: the path is parsed, the access rules are asked about the
 * caller, any further input is checked, and only then is storage called, so a refused request
 * never reaches it. Storage errors become Reply::Internal. Get and Query assemble their JSON as
 * text around the stored documents, which saves parsing and dumping them again, while Put and
 * Delete return small replies of their own.
 */
#include "server/DocumentApi.h"

#include <charconv>

#include "platform/DocumentPath.h"
#include "server/AccessRules.h"
#include "server/DocumentValues.h"
#include "server/Storage.h"

namespace server {
namespace {

using api::Error;
using platform::DocumentPath;

/// A JSON string literal of `text`.
std::string Quoted(std::string_view text) {
    // With the replace handler, bytes that are not valid UTF-8 come out as U+FFFD; the default
    // handler would throw from dump instead.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// {"id": ..., "path": ..., "fields": <the stored text>}: stored documents were written by
/// this host as JSON objects, so their text goes into the reply as it is, unparsed.
void AppendDocument(std::string& out, const std::string& collection, const platform::StoredDocument& d) {
    out += "{\"id\":";
    out += Quoted(d.id);
    out += ",\"path\":";
    out += Quoted(collection + "/" + d.id);
    out += ",\"fields\":";
    out += d.json;
    out += '}';
}

}  // namespace

DocumentApi::DocumentApi(Storage& storage, Clock clock) : storage_(storage), clock_(std::move(clock)) {}

Reply DocumentApi::Get(std::string_view uid, std::string_view pathText) {
    const auto path = DocumentPath::Parse(pathText);
    if (!path) return Reply::Fail(Error::BadPath, "not a document path");
    if (!AccessRules::CanRead(*path, uid)) return Reply::Fail(Error::Forbidden, "not yours to read");
    const auto read = storage_.GetDocument(path->path());
    if (!read.ok) return Reply::Internal(read.error);
    // A missing document is still a successful read: exists is false and fields is {}, so the
    // reply has the same shape in both cases.
    std::string text = "{\"path\":" + Quoted(path->path()) + ",\"id\":" + Quoted(path->id()) +
                       ",\"exists\":" + (read.exists ? "true" : "false") + ",\"fields\":";
    text += read.exists ? read.document.json : std::string("{}");
    text += '}';
    return Reply::OkText(std::move(text));
}

Reply DocumentApi::Put(std::string_view uid, std::string_view pathText, const nlohmann::json& body) {
    const auto path = DocumentPath::Parse(pathText);
    if (!path) return Reply::Fail(Error::BadPath, "not a document path");
    if (!AccessRules::CanWrite(*path, uid)) return Reply::Fail(Error::Forbidden, "not yours to write");
    // find runs only on an object. Any other body, such as [], takes end() here and is refused by
    // the is_object test below; {} is refused because it has no "fields".
    const auto fields = body.is_object() ? body.find("fields") : body.end();
    if (!body.is_object() || fields == body.end())
        return Reply::Fail(Error::BadRequest, "the body is {\"fields\": {...}}");
    if (const std::string problem = DocumentValues::Problem(*fields); !problem.empty()) {
        return Reply::Fail(Error::BadDocument, problem);
    }
    // Measured in bytes of the compact dump, so whitespace in the request does not count towards
    // the limit.
    if (fields->dump().size() > platform::DocumentDatabase::kMaxDocumentBytes) {
        return Reply::Fail(Error::TooLarge, "a document holds at most 1 MiB of JSON");
    }
    // One clock reading serves both the write and the reply, so "updated" is the same moment that
    // storage was given.
    const std::int64_t now = clock_();
    const auto written = storage_.SetDocument(path->path(), *fields, now);
    if (!written.ok) return Reply::Internal(written.error);
    return Reply::Ok({{"path", path->path()}, {"updated", platform::DocumentDatabase::Timestamp(now)}});
}

Reply DocumentApi::Delete(std::string_view uid, std::string_view pathText) {
    const auto path = DocumentPath::Parse(pathText);
    if (!path) return Reply::Fail(Error::BadPath, "not a document path");
    if (!AccessRules::CanWrite(*path, uid)) return Reply::Fail(Error::Forbidden, "not yours to delete");
    const auto deleted = storage_.DeleteDocument(path->path());
    if (!deleted.ok) return Reply::Internal(deleted.error);
    return Reply::NoContent();
}

Reply DocumentApi::Query(std::string_view uid, std::string_view collection, std::string_view orderBy,
                         std::string_view direction, std::string_view limitText) {
    if (!DocumentPath::IsCollection(collection)) return Reply::Fail(Error::BadPath, "not a collection path");
    if (!AccessRules::CanQuery(collection, uid)) return Reply::Fail(Error::Forbidden, "not yours to query");
    platform::DocumentQuery query;
    query.collection = std::string(collection);
    query.orderBy = std::string(orderBy);
    if (direction == "desc") {
        query.descending = true;
    } else if (!direction.empty() && direction != "asc") {
        return Reply::Fail(Error::BadQuery, "direction is asc or desc");
    }
    // Without a limit the query keeps its default. The number must use up the whole text: "20"
    // gives 20, "20x" stops before the x and is refused, and a value too large for the field is
    // refused through ec.
    if (!limitText.empty()) {
        const auto [end, ec] = std::from_chars(limitText.data(), limitText.data() + limitText.size(), query.limit);
        if (ec != std::errc() || end != limitText.data() + limitText.size()) {
            return Reply::Fail(Error::BadQuery, "limit is a whole number");
        }
    }
    // Runs on the finished query, after direction and limit are in place; its text goes to the
    // caller as the reason.
    if (const std::string problem = platform::DocumentDatabase::QueryProblem(query); !problem.empty()) {
        return Reply::Fail(Error::BadQuery, problem);
    }
    const auto result = storage_.QueryDocuments(query);
    if (!result.ok) return Reply::Internal(result.error);
    std::string text = "{\"documents\":[";
    for (std::size_t i = 0; i < result.documents.size(); ++i) {
        if (i > 0) text += ',';
        AppendDocument(text, query.collection, result.documents[i]);
    }
    text += "]}";
    return Reply::OkText(std::move(text));
}

}  // namespace server
