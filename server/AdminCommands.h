#pragma once
// The operator's commands, run straight on the storage (never over HTTP, so they need no
// admin secret on the network): list accounts, block and unblock an account (the block
// document banned/<uid> that the game checks at start), set the minimum version
// (version/version) and reset a password (which also ends the account's sessions).
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "server/Clock.h"

namespace server {

class Storage;

class AdminCommands {
public:
    static constexpr int kDone = 0;
    static constexpr int kRefused = 1;  ///< no such account, or a bad argument
    static constexpr int kFailed = 2;   ///< the storage failed

    AdminCommands(Storage& storage, Clock clock, std::ostream& out, std::ostream& err);

    /// One line an account: uid, name, display name, created (UTC), "blocked" or "-".
    int ListAccounts();
    int Block(std::string_view uid, std::string_view reason);
    int Unblock(std::string_view uid);
    /// Writes version/version with one field per version ("version", "version_2", ...);
    /// the game passes when it meets any one of them.
    int SetMinimumVersion(const std::vector<std::string>& versions);
    /// Sets a new password for the account named `name` and ends its sessions. The
    /// confirmation goes to `err`, so that `out` holds nothing but a generated password.
    int ResetPassword(std::string_view name, std::string_view password);

    /// True for a version text the game can compare: numbers joined by '.' ("1.10.0").
    static bool ValidVersion(std::string_view version);

private:
    bool AccountExists(std::string_view uid, int& code);

    Storage& storage_;
    Clock clock_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace server
