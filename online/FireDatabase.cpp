/*
 * Takes the signed-in player through the block check, the version check and the cloud data check,
 * until the game may start. Each reply leaves its result in a field and raises a flag; Update
 * clears the flag and starts the next step, so the chain moves on only while this component is
 * enabled. Requests that fail go to FireController's panel with the step to repeat.
 */
#include "online/FireDatabase.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "online/Account.h"
#include "online/ChainTexts.h"
#include "online/CloudSystem.h"
#include "online/FireController.h"
#include "online/FirePlay.h"
#include "online/HostConnection.h"
#include "online/LocalDocuments.h"
#include "online/Services.h"
#include "online/SystemCheck.h"
#include "online/VersionRule.h"
#include "persistence/Database.h"
#include "persistence/DevelopmentMode.h"
#include "persistence/Prefs.h"

namespace online {
namespace {

void Show(const engine::Link<>& panel) {
    if (engine::GameObject* p = panel.Get()) p->SetActive(true);
}

void Status(const std::string& line) {
    if (FireController* controller = FireController::Instance()) controller->Status(line);
}

}  // namespace

void FireDatabase::Load(const engine::ContentReader& r) {
    // Content can keep this component switched off; FireController enables it after the health
    // check.
    SetEnabled(r.GetBool("enabled", enabled()));
    r.GetLink("blockPanel", blockPanel);
    r.GetLink("updatePanel", updatePanel);
    r.GetLink("uidPanel", uidPanel);
    r.GetLink("updateDetail", updateDetail_);
    r.GetLink("blockQuit", blockQuit_);
    r.GetLink("updateButton", updateButton_);
    r.GetLink("updateQuit", updateQuit_);
    r.GetLink("uidContinue", uidContinue_);
    r.GetLink("uidQuit", uidQuit_);
}

void FireDatabase::Awake() {
    for (auto* b : {blockQuit_.Get(), updateQuit_.Get(), uidQuit_.Get()})
        if (b) b->onClick.AddListener(*this, [] { engine::Application::Quit(); });
    if (auto* b = updateButton_.Get())
        b->onClick.AddListener(*this, [] {
            if (SystemCheck* gate = SystemCheck::Instance()) gate->UpdateLink();
        });
    if (auto* b = uidContinue_.Get())
        b->onClick.AddListener(*this, [this] {
            // Continue only hides the notice; the save and its uid stay as they are.
            if (engine::GameObject* p = uidPanel.Get()) p->SetActive(false);
        });
    if (persistence::DevelopmentMode::IsOn())
        if (persistence::Database* db = persistence::Database::Instance()) db->DataLoad();
}

// The blocks stand in chain order and each clears its flag before acting, so a step runs once for
// each time its flag is raised.
void FireDatabase::Update() {
    FirePlay* play = GetComponent<FirePlay>();
    if (play && play->connectAuth) {
        play->connectAuth = false;
        Status(ChainTexts::CheckingVersion());
        // Must come before BlockCheck, which builds its document path from the uid set here.
        GetAuthUser();
        // A block marker carried with the player's data stops the chain without a question.
        if (persistence::Prefs::GetString("banned").empty()) BlockCheck();
        else Show(blockPanel);
    }
    if (bannedCheck) {
        bannedCheck = false;
        // banned holds the player's uid when a block was found and is empty otherwise.
        if (banned.empty()) VersionCheck();
        else Show(blockPanel);
    }
    if (versionCheck) {
        versionCheck = false;
        // An empty version here means that the check judged this game too old; a passing check
        // fills it with the game's own version.
        if (version.empty()) {
            if (auto* text = updateDetail_.Get()) text->text = ChainTexts::VersionLine(engine::Application::version());
            Show(updatePanel);
        } else if (CloudSystem* cloud = CloudSystem::Instance()) {
            cloud->CloudDataCheck();
            Status(ChainTexts::SearchingData());
        }
    }
    CloudSystem* cloud = CloudSystem::Instance();
    if (cloud && cloud->cloudCheck) {
        cloud->cloudCheck = false;
        // With nothing in the cloud, the local save is loaded and tied to this account; otherwise
        // the cloud's data is loaded.
        if (cloud->cloudData.empty()) ClaimSave();
        else cloud->DataLoad();
        gameStart = true;
        Status(ChainTexts::TouchToStart());
    }
}

// Copies the identity into FirePlay and the shared account. Development mode uses a fixed one and
// needs no user; otherwise, without a user, both are left unchanged.
void FireDatabase::GetAuthUser() {
    FirePlay* play = GetComponent<FirePlay>();
    if (!play) return;
    Account* account = Services::CurrentAccount();
    if (persistence::DevelopmentMode::IsOn()) {
        play->playerName = "testMan";
        play->uid = "test";
        if (account) *account = Account{play->uid, play->playerName, false};
        return;
    }
    if (!play->user) return;
    play->playerName = play->user->displayName;
    play->uid = play->user->uid;
    if (account) *account = Account{play->uid, play->playerName, true};
}

// Returns true when the reply was a failure, and the caller must then stop. The failed step comes
// as a member pointer, so the retry button can run exactly that step again.
template <class T>
bool FireDatabase::Failed(const server::ClientResult<T>& r, void (FireDatabase::*retry)()) {
    if (r.ok()) return false;
    FireController* controller = FireController::Instance();
    HostConnection* connection = Services::Connection();
    // Without a controller there is no panel to show, but the caller must still not go on as if
    // the reply were good.
    if (!controller) return true;
    const std::string detail = ChainTexts::Trouble(r.status, r.error, r.message, connection && connection->embedded());
    // Repeating the request with a refused session would fail again, so this retry signs in
    // instead of running the step.
    if (r.status == 401) {
        // The host no longer knows the session: sign in anew, then the checks run again.
        controller->ServiceProblem(detail, [] {
            if (FirePlay* play = FirePlay::Instance()) play->SignInAgain();
        });
        return true;
    }
    controller->ServiceProblem(detail, [this, retry] { (this->*retry)(); });
    return true;
}

void FireDatabase::BlockCheck() {
    FirePlay* play = GetComponent<FirePlay>();
    HostConnection* connection = Services::Connection();
    // Outside development mode the check needs a signed-in account.
    if (!play || !connection || (!persistence::DevelopmentMode::IsOn() && !play->user)) return;
    // Copied into the callback, so the block is recorded for the account that was asked about,
    // even if play->uid has changed since.
    const std::string uid = play->uid;
    connection->Read("banned/" + uid, [self = engine::Ref<FireDatabase>(this),
                                       uid](const server::ClientResult<platform::DocumentSnapshot>& r) {
        FireDatabase* me = self.Get();
        if (!me) return;
        // Without a session (development mode) the host is not asked: no block is known.
        if (r.error != HostConnection::kNotSignedIn && me->Failed(r, &FireDatabase::BlockCheck)) return;
        // A block is the mere existence of the document; its fields are not read. The flag below
        // is raised either way, and Update tells the cases apart by whether banned is empty.
        if (r.ok() && r.value.exists) me->banned = uid;
        me->bannedCheck = true;
    });
}

void FireDatabase::VersionCheck() {
    HostConnection* connection = Services::Connection();
    if (!connection) return;
    connection->Read("version/version",
                     [self = engine::Ref<FireDatabase>(this)](const server::ClientResult<platform::DocumentSnapshot>& r) {
                         FireDatabase* me = self.Get();
                         if (!me || r.error == HostConnection::kNotSignedIn) return;
                         if (me->Failed(r, &FireDatabase::VersionCheck)) return;
                         // A missing document, or one that holds no version text, leaves the status as it is.
                         if (!r.value.exists) return;
                         const std::string& own = engine::Application::version();
                         // Passing and too old both raise versionCheck, and only a pass fills
                         // version, which is how Update chooses between the cloud check and the
                         // update panel. An unusable document raises nothing.
                         switch (VersionRule::Judge(own, r.value.fields)) {
                             case VersionRule::Verdict::Passes: me->version = own; break;
                             case VersionRule::Verdict::TooOld: break;
                             case VersionRule::Verdict::Unusable: return;
                         }
                         me->versionCheck = true;
                     });
}

void FireDatabase::ClaimSave() {
    persistence::Database* db = persistence::Database::Instance();
    FirePlay* play = GetComponent<FirePlay>();
    if (!db || !play) return;
    // Loaded first, because the comparison below needs the uid stored in the local save.
    db->DataLoad();
    // The local id of earlier versions is this device's own account, now the signed-in one.
    const std::string legacy = LocalDocuments::LocalId(Services::DataDir());
    // A save with no uid, or with this device's local id, is taken over by the signed-in account.
    // If the save says "A" and the player is "B", nothing is rewritten and the uid panel is shown;
    // if both say "B", there is nothing to do.
    if (db->uid.empty() || (!legacy.empty() && db->uid == legacy)) {
        // Set in the loaded data as well as saved, so that both name the same account from here
        // on.
        db->uid = play->uid;
        db->DataSave("uid", play->uid);
        db->DataSaving();
    } else if (db->uid != play->uid) {
        Show(uidPanel);
    }
}

}  // namespace online
