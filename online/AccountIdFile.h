#pragma once
// The device's local account id of earlier versions of the game ("account.id" in the data
// folder, "local-" and 32 hex digits), under which they kept the progress log before the game
// signed in to a services host. It is only read now: at the first sign-in the documents named
// with it move into the signed-in account (LocalDocuments), and a save claimed by it counts
// as the signed-in account's.
#include <filesystem>
#include <string>
#include <string_view>

namespace online {

class AccountIdFile {
public:
    static constexpr const char* kFileName = "account.id";

    /// The id kept in `dataDir`, or "" when there is none. A file with stray bytes around
    /// one id of the right form still gives it.
    static std::string Read(const std::filesystem::path& dataDir);
    /// True for an id of the form this file holds ("local-" and 32 hex digits).
    static bool Valid(std::string_view id);
};

}  // namespace online
