#pragma once
// The account this game plays under, as an engine service: the user id that names the
// player's documents and the display name. The start chain fills both once the account is
// signed in (in development mode with its test account, not signed in to any host).
#include <string>

namespace online {

/// Engine service: the current account.
struct Account {
    std::string userId;       ///< names the player's documents; empty until sign-in
    std::string displayName;  ///< shown to other players; empty until sign-in
    bool signedIn = false;    ///< true while a session of the services host is open
};

}  // namespace online
