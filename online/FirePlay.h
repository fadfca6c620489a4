#pragma once
// The sign-in of the start chain. Once the network gate is open it runs the platform step
// (DesktopSignIn: a remembered session, the machine's own account, or the sign-in panel) and
// then the authentication step, which exchanges the one-time code for a session, the display
// name and the user id; success sets `connectAuth` for FireDatabase. A failed platform step
// shows `loginPanel` (try again or quit), a failed exchange `authPanel`, whose retry exchanges
// the code again or, when it was spent or had expired, asks for a fresh one. The first
// sign-in of a save also moves the documents of earlier versions into the account. In
// development mode the sign-in is skipped and `connectAuth` is set at once.
#include <memory>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "server/Api.h"

namespace online {

class DesktopSignIn;
class SignInPanel;

/// The signed-in account.
struct SignedInUser {
    std::string uid;
    std::string displayName;
};

class FirePlay : public engine::ComponentOf<FirePlay>, public core::Singleton<FirePlay> {
public:
    FirePlay();
    FirePlay(const FirePlay& other);
    ~FirePlay() override;

    /// The one-time authorisation code the platform step gave.
    std::string authCode;
    /// The signed-in account; empty until the exchange succeeded.
    std::optional<SignedInUser> user;
    /// The account's display name and user id, filled by FireDatabase (GetAuthUser).
    std::string playerName, uid;
    /// Set when the exchange has succeeded; consumed by FireDatabase.
    bool connectAuth = false;
    /// Shown when the platform step fails; when the exchange fails.
    engine::Link<> loginPanel, authPanel;
    /// The sign-in has been started.
    bool sw = false;

    /// JSON: "enabled"; links "loginPanel", "authPanel", "signInPanel", "loginDetail",
    /// "loginRetry", "loginQuit", "authDetail", "authRetry", "authQuit".
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    /// Shows "Connecting...".
    void Start() override;
    /// Starts the sign-in once the network gate is open.
    void Update() override;

    /// The authentication step with `code`.
    void ConnectAuth(const std::string& code);
    /// authPanel's retry.
    void AuthLoginButton();
    /// Ends the game.
    void Quit();

    /// The sign-in panel's choices.
    void SignInWith(const std::string& name, const std::string& password);
    void CreateAccountWith(const std::string& name, const std::string& password);
    void UseMachineAccount();
    /// Forgets the session the chain has and signs in anew (a session the host ended while
    /// the chain ran).
    void SignInAgain();
    /// This installation's push token (FireMessage).
    std::string PushToken();

private:
    void Begin();
    void SignedIn(const server::api::Session& session);
    void MoveLocalDocuments(const std::string& uid);
    void LoginFailed(const std::string& detail);
    /// The sign-in test switch of development mode: failures then show no panel.
    bool AuthTest() const;

    engine::Link<SignInPanel> signInPanel_;
    engine::Link<engine::ui::Text> loginDetail_, authDetail_;
    engine::Link<engine::ui::Button> loginRetry_, loginQuit_, authRetry_, authQuit_;
    std::unique_ptr<DesktopSignIn> signIn_;
    bool codeSpent_ = false;  ///< the last exchange failed because the code was used or old
};

}  // namespace online
