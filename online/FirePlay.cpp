/*
 * Carries the sign-in from one callback to the next. Update starts it while `sw` is false, and
 * Begin hands over to DesktopSignIn, whose events lead to ConnectAuth with a code, to SignedIn
 * with a resumed session, to the sign-in panel or to LoginFailed. Both ways to success meet in
 * SignedIn, which fills `user` before it raises `connectAuth`. Failures leave `sw` set, so a new
 * try comes from a panel's button or from SignInAgain.
 */
#include "online/FirePlay.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/content/ContentReader.h"
#include "online/ChainTexts.h"
#include "online/DesktopSignIn.h"
#include "online/FireController.h"
#include "online/HostConnection.h"
#include "online/LocalDocuments.h"
#include "online/Services.h"
#include "online/SignInPanel.h"
#include "online/SystemCheck.h"
#include "persistence/Database.h"
#include "persistence/DevelopmentMode.h"
#include "persistence/Prefs.h"

namespace online {
namespace {

namespace api = server::api;

// Panels are optional links, so a scene without one simply shows nothing.
void Show(engine::GameObject* panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

}  // namespace

// Constructors and destructor are defined here because the unique_ptr to DesktopSignIn needs the
// complete type, which the header only declares.
FirePlay::FirePlay() = default;
// A copy is a new sign-in: it shares nothing in flight with the original.
FirePlay::FirePlay(const FirePlay& other)
    : ComponentOf(other),
      loginPanel(other.loginPanel),
      authPanel(other.authPanel),
      signInPanel_(other.signInPanel_),
      loginDetail_(other.loginDetail_),
      authDetail_(other.authDetail_),
      loginRetry_(other.loginRetry_),
      loginQuit_(other.loginQuit_),
      authRetry_(other.authRetry_),
      authQuit_(other.authQuit_) {}
FirePlay::~FirePlay() = default;

void FirePlay::Load(const engine::ContentReader& r) {
    SetEnabled(r.GetBool("enabled", enabled()));
    r.GetLink("loginPanel", loginPanel);
    r.GetLink("authPanel", authPanel);
    r.GetLink("signInPanel", signInPanel_);
    r.GetLink("loginDetail", loginDetail_);
    r.GetLink("loginRetry", loginRetry_);
    r.GetLink("loginQuit", loginQuit_);
    r.GetLink("authDetail", authDetail_);
    r.GetLink("authRetry", authRetry_);
    r.GetLink("authQuit", authQuit_);
}

void FirePlay::Awake() {
    if (auto* b = loginRetry_.Get())
        b->onClick.AddListener(*this, [this] {
            // Hidden before Begin, because Begin can fail at once, for instance without a
            // connection, and then shows this same panel again.
            Show(loginPanel.Get(), false);
            Begin();
        });
    if (auto* b = authRetry_.Get()) b->onClick.AddListener(*this, [this] { AuthLoginButton(); });
    for (auto* b : {loginQuit_.Get(), authQuit_.Get()})
        if (b) b->onClick.AddListener(*this, [this] { Quit(); });
}

void FirePlay::Start() {
    if (FireController* controller = FireController::Instance()) controller->Status(ChainTexts::Connecting());
}

void FirePlay::Update() {
    if (sw) return;
    const SystemCheck* gate = SystemCheck::Instance();
    // A scene without a SystemCheck counts as having an open gate; otherwise the start is put off
    // to a later frame.
    if (gate && !gate->network) return;
    sw = true;
    // In development mode there is no platform to sign in with.
    if (persistence::DevelopmentMode::IsOn()) {
        // `user` stays empty on this path, so readers of `connectAuth` must not take a filled
        // `user` for granted.
        connectAuth = true;
        return;
    }
    Begin();
}

void FirePlay::Begin() {
    HostConnection* connection = Services::Connection();
    if (!connection) {
        LoginFailed(ChainTexts::Trouble(0, "unreachable", {}, false));
        return;
    }
    // Made on the first call and kept, so a retry goes on with the same object and its events are
    // set up once.
    if (!signIn_) {
        DesktopSignIn::Events events;
        events.code = [this](const std::string& code) {
            authCode = code;
            ConnectAuth(authCode);
        };
        events.resumed = [this](const api::Session& session) { SignedIn(session); };
        events.ask = [this](bool machine, const std::string& name) {
            if (SignInPanel* panel = signInPanel_.Get()) panel->Open(machine, name);
        };
        events.failed = [this](const std::string& detail) { LoginFailed(detail); };
        signIn_ = std::make_unique<DesktopSignIn>(*connection, Services::DataDir(), persistence::Prefs::Store(),
                                                  std::move(events));
        if (const std::string problem = signIn_->TakeProblem(); !problem.empty()) engine::Log::Warning(problem);
    }
    signIn_->Begin();
}

// Shows the reason on the login panel, whose retry calls Begin again; with the test switch on, the
// failure ends here unseen.
void FirePlay::LoginFailed(const std::string& detail) {
    if (AuthTest()) return;
    if (auto* text = loginDetail_.Get()) text->text = detail;
    Show(loginPanel.Get(), true);
}

void FirePlay::ConnectAuth(const std::string& code) {
    HostConnection* connection = Services::Connection();
    if (!connection) return;
    // Cleared for each exchange, so that the retry button judges the latest answer and not an
    // earlier one.
    codeSpent_ = false;
    connection->OpenSession(code, [self = engine::Ref<FirePlay>(this)](const server::ClientResult<api::Session>& r) {
        FirePlay* me = self.Get();
        if (!me) return;
        if (r.ok()) {
            // Relies on Begin having made `signIn_`. Remember comes before SignedIn because
            // SignedIn takes and logs the problem `signIn_` holds, which then covers this step
            // too.
            me->signIn_->Remember(r.value);
            me->SignedIn(r.value);
            return;
        }
        // A code works once and not for long: retrying with it again could only fail.
        me->codeSpent_ = r.error == "invalid_code";
        if (me->AuthTest()) return;
        if (auto* text = me->authDetail_.Get())
            text->text = ChainTexts::Trouble(r.status, r.error, r.message, Services::Connection()->embedded());
        Show(me->authPanel.Get(), true);
    });
}

void FirePlay::AuthLoginButton() {
    Show(authPanel.Get(), false);
    // After "invalid_code" the old code is dropped and a new one requested, while after a 503,
    // say, `codeSpent_` is false and the same code is exchanged again.
    if (codeSpent_ || authCode.empty()) {
        authCode.clear();
        if (signIn_) signIn_->NewCode();
        return;
    }
    ConnectAuth(authCode);
}

void FirePlay::SignedIn(const api::Session& session) {
    user = SignedInUser{session.uid, session.displayName};
    if (const std::string problem = signIn_ ? signIn_->TakeProblem() : std::string(); !problem.empty())
        engine::Log::Warning(problem);
    // Queued before `connectAuth` is raised. The connection runs its jobs in order, so requests
    // queued after this point find the move already attempted.
    MoveLocalDocuments(session.uid);
    connectAuth = true;
}

void FirePlay::MoveLocalDocuments(const std::string& account) {
    const std::filesystem::path dataDir = Services::DataDir();
    HostConnection* connection = Services::Connection();
    if (!connection || dataDir.empty() || !LocalDocuments::Waiting(dataDir)) return;
    // Shared by both lambdas: the work fills it and the completion reads it afterwards. Neither
    // holds `this`, so the move does not depend on this component staying alive.
    auto moved = std::make_shared<LocalDocuments::Moved>();
    connection->Run(
        [dataDir, account, moved](server::ServicesClient& client) {
            *moved = LocalDocuments::Move(dataDir, account, client);
        },
        [moved] {
            // The three reports are independent. A move can be done and still have refused
            // documents, in which case two lines are written.
            if (moved->done)
                engine::Log::Info("services: moved " + std::to_string(moved->documents) +
                                  " documents of this computer into the account");
            if (moved->refused > 0)
                engine::Log::Warning("services: " + std::to_string(moved->refused) +
                                     " documents of this computer were not taken by the host; they stay in " +
                                     LocalDocuments::kMovedFileName);
            if (!moved->error.empty())
                engine::Log::Warning("services: the documents of this computer were not moved yet: " + moved->error);
        });
}

void FirePlay::SignInWith(const std::string& name, const std::string& password) {
    if (signIn_) signIn_->SignIn(name, password);
}

void FirePlay::CreateAccountWith(const std::string& name, const std::string& password) {
    if (signIn_) signIn_->CreateAccount(name, password);
}

void FirePlay::UseMachineAccount() {
    if (signIn_) signIn_->UseMachineAccount();
}

// Clearing `sw` lets the next Update start over, including the network gate. The session is
// forgotten first, so that Begin does not resume the one that has ended.
void FirePlay::SignInAgain() {
    if (signIn_) signIn_->ForgetSession();
    user.reset();
    authCode.clear();
    sw = false;
}

// Empty until Begin has made `signIn_`; FireMessage takes an empty token as nothing to register.
std::string FirePlay::PushToken() { return signIn_ ? signIn_->PushToken() : std::string(); }

void FirePlay::Quit() { engine::Application::Quit(); }

// Needs development mode, a Database and its switch together, so the switch alone has no effect in
// a normal run.
bool FirePlay::AuthTest() const {
    const persistence::Database* db = persistence::Database::Instance();
    return persistence::DevelopmentMode::IsOn() && db && db->authTest;
}

}  // namespace online
