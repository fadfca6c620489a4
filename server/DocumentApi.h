#pragma once
// Documents on the host: read, replace, delete and ordered queries, each checked against
// the access rules for the caller's user id before storage sees it, and each document
// checked against the values a document may hold. Server timestamps take the host's clock.
#include <string_view>

#include "server/Clock.h"
#include "server/Reply.h"

namespace server {

class Storage;

class DocumentApi {
public:
    DocumentApi(Storage& storage, Clock clock);

    /// GET /v1/documents/<path> -> 200 {path, id, exists, fields}.
    Reply Get(std::string_view uid, std::string_view path);
    /// PUT /v1/documents/<path> {fields} -> 200 {path, updated}.
    Reply Put(std::string_view uid, std::string_view path, const nlohmann::json& body);
    /// DELETE /v1/documents/<path> -> 204.
    Reply Delete(std::string_view uid, std::string_view path);
    /// GET /v1/query/<collection>?orderBy=F&direction=asc|desc&limit=N -> 200 {documents}.
    Reply Query(std::string_view uid, std::string_view collection, std::string_view orderBy, std::string_view direction,
                std::string_view limit);

private:
    Storage& storage_;
    Clock clock_;
};

}  // namespace server
