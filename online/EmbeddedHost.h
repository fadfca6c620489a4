#pragma once
// The services host a single player's game runs for itself: the same server::Host as a
// deployment, in this process, on a free loopback port, over SQLite in the data folder
// (services.db). It serves only this machine; the game's own sign-in is its one account.
// It asks at least the version of the game that runs it: a new database gets the version
// document, and a newer game raises it, so that an older copy of the game, which could not
// know what a newer one wrote, is told to update instead of playing on. Its request lines go
// to the given sink, which the game passes to the verbose log.
#include <filesystem>
#include <memory>
#include <string>

#include "server/LogSink.h"

namespace server {
class Host;
class Storage;
}  // namespace server

namespace online {

class EmbeddedHost {
public:
    /// File of the host's database inside the data folder.
    static constexpr const char* kFileName = "services.db";

    /// Opens (creating when absent) the database in `dataDir` and starts serving; null with
    /// `error` when the file or a port cannot be had.
    static std::unique_ptr<EmbeddedHost> Start(const std::filesystem::path& dataDir, const std::string& version,
                                               server::LogSink log, std::string& error);
    /// Stops serving after the requests in flight.
    ~EmbeddedHost();
    EmbeddedHost(const EmbeddedHost&) = delete;
    EmbeddedHost& operator=(const EmbeddedHost&) = delete;

    /// "http://127.0.0.1:PORT".
    std::string url() const;
    /// Gives the account `uid` the password `password` (and ends its sessions): the way back
    /// into the machine's own account when its remembered sign-in no longer opens. Returns
    /// the account's name, or "" when there is no such account or the storage fails.
    std::string ResetPassword(const std::string& uid, const std::string& password);

private:
    explicit EmbeddedHost(std::unique_ptr<server::Host> host);
    std::unique_ptr<server::Host> host_;
};

}  // namespace online
