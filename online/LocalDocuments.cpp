/*
 * Moves every document of the local SQLite store to the services host through a blocking client.
 * Move lists the store and closes it, then rewrites the local id in each document's path and
 * fields, sends the documents one at a time, and renames the file after the last. Waiting looks
 * for the file under its old name, so a move that returns early is repeated from the first
 * document, and writes that already succeeded are simply sent again.
 */
#include "online/LocalDocuments.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "online/AccountIdFile.h"
#include "platform/SqliteDocumentStore.h"
#include "server/ServicesClient.h"

namespace online {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// `path` with every segment that is the local id replaced by `uid`.
std::string Rename(const std::string& path, const std::string& localId, const std::string& uid) {
    // An empty id would match empty path segments, as in "a//b", and put the uid there.
    if (localId.empty()) return path;
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string segment = path.substr(start, slash == std::string::npos ? slash : slash - start);
        // The test on start keeps a leading slash: for "/a" the first segment is empty, so out is
        // still empty when "a" is reached, but start is 1.
        if (!out.empty() || start > 0) out += '/';
        out += segment == localId ? uid : segment;
        if (slash == std::string::npos) return out;
        start = slash + 1;
    }
}

// Only a string equal to the whole id is replaced: with the id "ab", the value "ab" changes and
// "ab/x" stays. Object keys are left alone.
void RenameValues(json& value, const std::string& localId, const std::string& uid) {
    if (value.is_string() && !localId.empty() && value.get_ref<const std::string&>() == localId) value = uid;
    else if (value.is_object())
        for (auto& child : value) RenameValues(child, localId, uid);
}

/// Renames the store file and whatever SQLite left beside it.
std::string RenameFiles(const fs::path& dataDir) {
    const fs::path from = dataDir / platform::SqliteDocumentStore::kFileName;
    const fs::path to = dataDir / LocalDocuments::kMovedFileName;
    std::error_code ec;
    // SQLite finds these files by the database's name plus the suffix, so they have to take the
    // new name along with it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path side = from.string() + suffix;
        if (fs::exists(side, ec)) fs::rename(side, to.string() + suffix, ec);
    }
    fs::rename(from, to, ec);
    return ec ? "the moved document file cannot be renamed: " + ec.message() : std::string();
}

}  // namespace

bool LocalDocuments::Waiting(const fs::path& dataDir) {
    std::error_code ec;
    return fs::is_regular_file(dataDir / platform::SqliteDocumentStore::kFileName, ec);
}

std::string LocalDocuments::LocalId(const fs::path& dataDir) { return AccountIdFile::Read(dataDir); }

LocalDocuments::Moved LocalDocuments::Move(const fs::path& dataDir, const std::string& uid,
                                           server::ServicesClient& client) {
    Moved moved;
    const std::string localId = LocalId(dataDir);
    platform::StoredQuery all;
    {
        auto opened = platform::SqliteDocumentStore::Open(dataDir / platform::SqliteDocumentStore::kFileName);
        if (!opened.store) {
            moved.error = opened.error;
            return moved;
        }
        all = opened.store->ListStored();
    }  // closed, so the file is whole on its own before it is renamed
    if (!all.ok) {
        moved.error = all.error;
        return moved;
    }
    for (const platform::StoredDocument& d : all.documents) {
        // With exceptions off, text that does not parse yields a discarded value, which is no
        // object; the document is counted as refused and the loop goes on.
        json fields = json::parse(d.json, nullptr, false);
        if (!fields.is_object()) {
            ++moved.refused;
            continue;
        }
        RenameValues(fields, localId, uid);
        const auto put = client.Set(Rename(d.id, localId, uid), fields);
        if (put.ok()) {
            ++moved.documents;
        } else if (put.status == 0 || put.status >= 500 || put.status == 401) {
            // The host is away or the session ended: everything stays for the next start.
            moved.error = "the services host did not take the documents (" + put.error + ")";
            return moved;
        } else {
            // Other statuses, such as 403, concern this one document, so they are counted and do
            // not hold back the rest.
            ++moved.refused;
        }
    }
    // Refused documents do not stop the rename: done can be true while refused is above zero, and
    // their content then remains in the renamed file.
    moved.error = RenameFiles(dataDir);
    moved.done = moved.error.empty();
    return moved;
}

}  // namespace online
