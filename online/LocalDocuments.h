#pragma once
// The documents that earlier versions of the game kept in a file of the data folder
// (documents.db: the progress log and whatever else was written under the device's local
// account id, kept in account.id) move into the player's account on the services host the
// first time it signs in: every document is written there under the signed-in user id in
// place of the local id (in its path and in any text field that named the id), and only once
// all of them are there is the file renamed to documents.migrated.db, which is kept. A host
// that does not answer leaves the file as it was, to be moved at the next start; a document
// the host refuses is left in the kept file and named in the log.
#include <filesystem>
#include <string>

namespace server {
class ServicesClient;
}

namespace online {

class LocalDocuments {
public:
    static constexpr const char* kMovedFileName = "documents.migrated.db";

    struct Moved {
        bool done = false;  ///< every document is on the host and the file was renamed
        int documents = 0;  ///< documents written to the host
        int refused = 0;    ///< documents the host would not take (left in the kept file)
        std::string error;  ///< why the move stopped, when it did
    };

    /// True while the data folder holds a local document file still to be moved.
    static bool Waiting(const std::filesystem::path& dataDir);
    /// The local account id of earlier versions (account.id), or "" when there is none.
    static std::string LocalId(const std::filesystem::path& dataDir);
    /// Moves the local documents into the account `uid` through `client` (which holds its
    /// session). Worker thread.
    static Moved Move(const std::filesystem::path& dataDir, const std::string& uid, server::ServicesClient& client);
};

}  // namespace online
