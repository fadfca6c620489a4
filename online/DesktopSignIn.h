#pragma once
// The desktop's platform sign-in: what stands in for a phone's game-platform account. It ends
// in one of two ways: a one-time authorisation code (for the authentication step that
// follows), or a remembered session that the host has taken up again. In order it tries
//   1. the session remembered for this host (later starts: no prompt, no code);
//   2. on the embedded host, the machine's own account: created the first time, silently,
//      with a generated password, so a single player never sees a prompt (and signed in
//      again silently whenever its session has ended), unless the player signed out;
//   3. otherwise the sign-in panel, where the player creates an account or signs in.
// What is remembered lives in the sealed SessionFile; a password typed by the player is kept
// in memory only until the session is open. Frame thread; requests go through the
// connection and their outcomes come back as the events below.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "online/SessionFile.h"
#include "server/Api.h"

namespace platform {
class PreferenceStore;
}

namespace online {

class HostConnection;

class DesktopSignIn {
public:
    struct Events {
        /// The platform step gave an authorisation code.
        std::function<void(const std::string& code)> code;
        /// A remembered session was taken up again (its uid and display name are filled).
        std::function<void(const server::api::Session& session)> resumed;
        /// The player must choose: show the sign-in panel. `machineAccount`: this computer
        /// has an account of its own to offer; `name`: the name to fill in.
        std::function<void(bool machineAccount, const std::string& name)> ask;
        /// The platform step failed; `detail` says why in the player's language.
        std::function<void(const std::string& detail)> failed;
    };

    /// `store` seals what is remembered (null: nothing is remembered, this run only).
    DesktopSignIn(HostConnection& connection, std::filesystem::path dataDir, platform::PreferenceStore* store,
                  Events events);

    /// Starts the platform step.
    void Begin();
    /// The sign-in panel: sign in with, or create, an account of this name and password.
    void SignIn(const std::string& name, const std::string& password);
    void CreateAccount(const std::string& name, const std::string& password);
    /// The sign-in panel: go on with this computer's own account.
    void UseMachineAccount();
    /// A fresh code for the authentication step, after one that was spent or had expired.
    void NewCode();

    /// The authentication step opened `session`: remember it (sealed) for later starts.
    void Remember(const server::api::Session& session);
    /// The host refused the remembered session: forget it, keep the account.
    void ForgetSession();
    /// Why the remembered sign-ins could not be read, once ("" when they could).
    std::string TakeProblem();

    /// This installation's push registration token (made once, then remembered).
    std::string PushToken();
    /// The account name signed in with, or being signed in with.
    const std::string& name() const { return name_; }

private:
    void Fallback(const RememberedSignIn* remembered);
    void MachineSignIn(const std::string& name, const std::string& password);
    void CreateMachineAccount();
    void RecoverMachineAccount(const std::string& uid);
    void Code(const std::string& name, const std::string& password);
    void Save();
    std::string HostKey() const;
    /// `fn` as a completion that does nothing once this sign-in is gone.
    template <class Fn>
    auto Guarded(Fn fn);

    HostConnection& connection_;
    std::filesystem::path dataDir_;
    platform::PreferenceStore* store_;
    Events events_;
    SessionFile file_;
    std::string problem_;
    std::string name_;
    std::string password_;  ///< typed or generated; wiped once the session is open
    bool machine_ = false;  ///< signing in with the machine's own account
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace online
