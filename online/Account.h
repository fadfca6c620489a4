#pragma once
// The account this device plays under, as an engine service: the user id that names the
// player's documents and the display name. Sign-in fills both; until it runs, the services
// give the device a stable local id (AccountIdFile) so the progress log has an owner.
#include <string>

namespace online {

/// Engine service: the current account.
struct Account {
    std::string userId;       ///< names the player's documents; empty when there is none
    std::string displayName;  ///< shown to other players; empty until sign-in
    bool signedIn = false;    ///< true once sign-in gave the id (false: the local id)
};

}  // namespace online
