/*
 * Signs out in two presses and then ends the game. Press arms `press_` first and calls SignOut
 * once the second press confirms it, while OnEnable and Update handle a wait that was broken off
 * or ran out. ShowLabel draws the texts and the button from the current state, so it has to run
 * after a change of that state. SignOut clears the saved sign-in, then the live account, then the
 * session on the host.
 */
#include "online/SignOutButton.h"

#include "core/PlayerLanguage.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/content/ContentReader.h"
#include "online/Account.h"
#include "online/HostConnection.h"
#include "online/Services.h"
#include "online/SessionFile.h"
#include "persistence/Prefs.h"

namespace online {
namespace {
// Unscaled time keeps the confirmation wait running while game time is stopped.
double RealNow() { return engine::Engine::Current().clock().unscaledTime; }
}  // namespace

void SignOutButton::Load(const engine::ContentReader& r) {
    r.GetLink("label", label_);
    r.GetLink("accountLine", accountLine_);
}

void SignOutButton::Awake() {
    if (auto* b = GetComponent<engine::ui::Button>()) b->onClick.AddListener(*this, [this] { Press(); });
}

void SignOutButton::OnEnable() {
    // A first press made before the button was hidden no longer counts when it shows again.
    press_.Disarm();
    ShowLabel();
}

void SignOutButton::Update() {
    if (press_.RanOut(RealNow())) ShowLabel();
}

void SignOutButton::ShowLabel() {
    const bool ko = core::PlayerLanguage::IsKorean();
    if (auto* text = label_.Get())
        text->text = press_.armed() ? (ko ? "한 번 더 누르면 로그아웃" : "Press again to sign out")
                                    : (ko ? "로그아웃" : "Sign out");
    if (auto* text = accountLine_.Get()) {
        const Account* account = Services::CurrentAccount();
        const std::string name = account ? account->displayName : std::string();
        text->text = name.empty() ? (ko ? "로그인되지 않음" : "Not signed in")
                     : ko         ? name + " 계정으로 로그인됨"
                                  : "Signed in as " + name;
    }
    if (auto* b = GetComponent<engine::ui::Button>()) {
        const Account* account = Services::CurrentAccount();
        b->interactable = !signingOut_ && account && account->signedIn;
    }
}

void SignOutButton::Press() {
    if (signingOut_) return;
    if (!press_.Press(RealNow())) {
        ShowLabel();
        return;
    }
    SignOut();
}

void SignOutButton::SignOut() {
    // Never set back, since both ways out of SignOut lead to Quit; ShowLabel then turns the button
    // off.
    signingOut_ = true;
    ShowLabel();
    HostConnection* connection = Services::Connection();
    // Forgotten here first: whatever the host answers, this save no longer signs in by itself.
    if (platform::PreferenceStore* store = persistence::Prefs::Store(); store && connection) {
        std::string problem;
        const std::filesystem::path dataDir = Services::DataDir();
        SessionFile file = SessionFile::Load(dataDir, *store, &problem);
        const std::string key = connection->url().key();
        if (file.Find(key)) {
            file.SignOut(key);
            // A failed write is only logged, and the sign-out goes on with the account and the
            // host.
            if (const auto error = file.Save(dataDir, *store)) engine::Log::Warning("sign out: " + *error);
        }
    }
    if (Account* account = Services::CurrentAccount()) *account = Account{};
    // With no connection there is no answer to wait for, so the game quits at once.
    if (!connection) {
        engine::Application::Quit();
        return;
    }
    // Quitting waits for the answer but ignores its result, so a refusal by the host still closes
    // the game.
    connection->CloseSession([](const server::ClientResult<server::NoValue>&) { engine::Application::Quit(); });
}

}  // namespace online
