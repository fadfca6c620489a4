#pragma once
// The start chain's words: the status lines under the start control, exactly as the game
// has always shown them, and the detail lines its panels fill in for what went wrong, each
// in the player's language.
#include <string>

namespace online {

struct ChainTexts {
    // Status lines, in the order the chain shows them.
    static const char* CheckingService();
    static const char* Connecting();
    static const char* CheckingVersion();
    static const char* SearchingData();
    static const char* TouchToStart();

    /// Why a request to the services host did not succeed: `status` and `error` as the
    /// client gives them, `message` the host's or the transport's words (shown only where it
    /// helps: the game's own host that could not start).
    static std::string Trouble(int status, const std::string& error, const std::string& message, bool embedded);
    /// Why the platform step (a name and password for a code, or a new account) failed.
    static std::string SignInTrouble(int status, const std::string& error, int retryAfterSeconds);
    /// The update panel's line about the installed version.
    static std::string VersionLine(const std::string& version);
};

}  // namespace online
