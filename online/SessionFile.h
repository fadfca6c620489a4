#pragma once
// The sign-ins this save remembers, one per services host, kept beside the store's key file
// in "account.session" (0600), sealed with the store's own key: nothing of it is readable
// without this save's key file, and a changed byte makes the whole file unreadable. It holds
// each host's account name, user id, display name and session (and, for the machine's own
// account on the embedded host only, the generated password the player never sees), plus
// this installation's push registration token. The session and the password never appear
// anywhere else: not in the store, a log line, the state dump or a recording. A file that
// no longer opens (another key, damage) is set aside under a new name, never read half.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {
class PreferenceStore;
}

namespace online {

/// What is remembered of one host's sign-in.
struct RememberedSignIn {
    std::string name;  ///< the account's sign-in name
    std::string uid;
    std::string displayName;
    std::string session;  ///< "" once signed out or refused by the host
    std::int64_t expiresAtMs = 0;
    /// The machine's own account only: its generated password. Empty for every account the
    /// player signs in to by hand.
    std::string password;
    /// The player signed out: the next start asks before it signs in again.
    bool signedOut = false;
};

class SessionFile {
public:
    static constexpr const char* kFileName = "account.session";

    /// Reads the remembered sign-ins of `dataDir` (none when there is no file). A file that
    /// does not open or read is set aside and `problem` says so.
    static SessionFile Load(const std::filesystem::path& dataDir, platform::PreferenceStore& store,
                            std::string* problem = nullptr);
    /// Writes the file (replacing it whole); the reason when it could not.
    std::optional<std::string> Save(const std::filesystem::path& dataDir, platform::PreferenceStore& store) const;

    /// The sign-in remembered for `host` (a ServicesUrl key), or null.
    const RememberedSignIn* Find(const std::string& host) const;
    void Remember(const std::string& host, RememberedSignIn signIn);
    /// Forgets the session of `host` and keeps the rest (a machine account stays usable).
    void ForgetSession(const std::string& host);
    /// The player signed out of `host`: the session is forgotten and the next start asks.
    void SignOut(const std::string& host);

    /// This installation's push token: made once, then the same at every start.
    const std::string& pushToken();
    bool hasPushToken() const { return !pushToken_.empty(); }

private:
    std::map<std::string, RememberedSignIn> hosts_;
    std::string pushToken_;
};

}  // namespace online
