/*
 * Runs a server::Host inside the game's process on a SQLite file. Start opens the storage, brings
 * the version document up to date, hands the storage to the host and starts it; a failure at any
 * step returns null with the error set. The resulting object owns the host, which in turn owns the
 * storage.
 */
#include "online/EmbeddedHost.h"

#include <sstream>

#include "online/VersionRule.h"
#include "server/AdminCommands.h"
#include "server/Host.h"
#include "server/SqliteStorage.h"

namespace online {
namespace {
// A single player's game makes a request or two at a time; a few threads are plenty, and a
// pool of one connection each keeps the file's readers apart.
constexpr int kThreads = 4;
// The same document that FireDatabase::VersionCheck reads through the connection.
constexpr const char* kVersionPath = "version/version";

/// Raises the version document's "version" to `version` when it is lower or missing.
bool KeepVersion(server::Storage& storage, const std::string& version, std::string& error) {
    const auto own = VersionRule::Parse(version);
    if (!own) return true;  // a build without a comparable version asks nothing
    const platform::StoredRead read = storage.GetDocument(kVersionPath);
    if (!read.ok) {
        error = read.error;
        return false;
    }
    // With exceptions turned off, unreadable JSON gives a discarded value, which is not an object;
    // the next line then starts from an empty one.
    nlohmann::json fields = read.exists ? nlohmann::json::parse(read.document.json, nullptr, false) : nlohmann::json();
    if (!fields.is_object()) fields = nlohmann::json::object();
    const auto it = fields.find("version");
    const auto stored = it != fields.end() && it->is_string() ? VersionRule::Parse(it->get<std::string>()) : std::nullopt;
    // The document is only ever raised: a stored version at or above this game's stays. One that
    // is missing, not text or not parseable counts as lower and is replaced.
    if (stored && VersionRule::Meets(*stored, *own)) return true;
    // Only this field changes; others already in the document are written back with it.
    fields["version"] = version;
    const platform::DocumentResult written = storage.SetDocument(kVersionPath, fields, server::SystemNowMs());
    if (!written.ok) error = written.error;
    return written.ok;
}

}  // namespace

std::unique_ptr<EmbeddedHost> EmbeddedHost::Start(const std::filesystem::path& dataDir, const std::string& version,
                                                  server::LogSink log, std::string& error) {
    auto opened = server::SqliteStorage::Open(dataDir / kFileName, kThreads);
    if (!opened.storage) {
        error = opened.error;
        return nullptr;
    }
    // Done before the host starts, so no request can see the old version, and while the storage is
    // still held here: it is moved into the host below.
    if (!KeepVersion(*opened.storage, version, error)) return nullptr;
    server::HostConfig config;
    config.address = "127.0.0.1";
    // Port 0 lets the system pick a free port, so the address is known only from url() after the
    // start.
    config.port = 0;
    config.threads = kThreads;
    config.log = std::move(log);
    auto host = std::make_unique<server::Host>(config, std::move(opened.storage));
    if (!host->Start(error)) return nullptr;
    // The constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<EmbeddedHost>(new EmbeddedHost(std::move(host)));
}

EmbeddedHost::EmbeddedHost(std::unique_ptr<server::Host> host) : host_(std::move(host)) {}

// Defined here because server::Host is only declared in the header, and unique_ptr needs the full
// type to delete it.
EmbeddedHost::~EmbeddedHost() = default;

std::string EmbeddedHost::url() const { return host_->url(); }

// The admin command takes a name, so the uid is resolved first. Its printed output is dropped;
// only the result code decides what is returned.
std::string EmbeddedHost::ResetPassword(const std::string& uid, const std::string& password) {
    const auto account = host_->storage().FindAccount(uid);
    if (!account.ok()) return {};
    std::ostringstream out, err;
    server::AdminCommands admin(host_->storage(), server::SystemNowMs, out, err);
    return admin.ResetPassword(account.value.name, password) == server::AdminCommands::kDone ? account.value.name
                                                                                             : std::string();
}

}  // namespace online
