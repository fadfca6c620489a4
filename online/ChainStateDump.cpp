/*
 * Gathers the state of the start chain and of the account into two JSON sections for the
 * automation state dump. ChainSection starts from the FireController and reads its sibling
 * components, the cloud object and the sign-in panel; AccountSection reads the engine services.
 * Both only read, and both give null when the object they start from is absent.
 */
#include "online/ChainStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/ui/Text.h"
#include "online/Account.h"
#include "online/CloudSystem.h"
#include "online/FireController.h"
#include "online/FireDatabase.h"
#include "online/FireMessage.h"
#include "online/FirePlay.h"
#include "online/HostConnection.h"
#include "online/Services.h"
#include "online/SignInPanel.h"

namespace online {
namespace {

using nlohmann::json;

// A panel that does not exist gives null and a hidden one gives false, so a script can tell the
// two apart.
json ChainShown(const engine::GameObject* panel) { return panel ? json(panel->activeInHierarchy()) : json(nullptr); }

/// A panel's line (its child "Window/Detail"), or null.
json ChainLine(const engine::GameObject* panel, const char* path = "Window/Detail") {
    // The panel, the child at the path and its Text component may each be missing; any of these
    // gives null, while an existing line with no words gives an empty string.
    const engine::GameObject* line = panel ? panel->FindChild(path) : nullptr;
    const auto* text = line ? line->GetComponent<engine::ui::Text>() : nullptr;
    return text ? json(text->text) : json(nullptr);
}

json ChainSection() {
    const FireController* controller = engine::GameObject::FindObjectOfType<FireController>();
    if (!controller) return nullptr;
    // These three are looked up on the controller's own object, so one of them placed on another
    // object would not be reported.
    const FirePlay* play = controller->GetComponent<FirePlay>();
    const FireDatabase* db = controller->GetComponent<FireDatabase>();
    const FireMessage* message = controller->GetComponent<FireMessage>();
    const CloudSystem* cloud = engine::GameObject::FindObjectOfType<CloudSystem>();
    const SignInPanel* signIn = engine::GameObject::FindObjectOfType<SignInPanel>(true);
    json out{{"serviceCheck", controller->serviceCheck},
             {"status", controller->startText ? json(controller->startText->text) : json(nullptr)}};
    json panels{{"serviceUpdatePanel", ChainShown(controller->serviceUpdatePanel.Get())}};
    json lines{{"service", ChainLine(controller->serviceUpdatePanel.Get())}};
    // When a component is missing its keys are left out altogether rather than set to null, so a
    // reader of the dump must test that a key is there before using it.
    if (play) {
        out["playEnabled"] = play->enabled();
        out["sw"] = play->sw;
        out["connectAuth"] = play->connectAuth;
        out["signedIn"] = play->user.has_value();
        out["playerName"] = play->playerName;
        out["uid"] = play->uid;
        panels["loginPanel"] = ChainShown(play->loginPanel.Get());
        panels["authPanel"] = ChainShown(play->authPanel.Get());
        lines["login"] = ChainLine(play->loginPanel.Get());
        lines["auth"] = ChainLine(play->authPanel.Get());
    }
    if (signIn) {
        panels["signInPanel"] = ChainShown(&signIn->gameObject());
        // The line read here is the problem text of the sign-in window, which is why the default
        // path is replaced.
        lines["signIn"] = ChainLine(&signIn->gameObject(), "Window/Problem");
        const engine::GameObject* machine = signIn->gameObject().FindChild("Window/MachineButton");
        // This reads the button's own flag, whereas ChainShown asks about the whole hierarchy, so
        // the button can count as offered while the panel around it is hidden.
        out["machineAccountOffered"] = machine && machine->activeSelf();
    }
    if (db) {
        out["databaseEnabled"] = db->enabled();
        out["banned"] = db->banned;
        out["version"] = db->version;
        out["gameStart"] = db->gameStart;
        panels["blockPanel"] = ChainShown(db->blockPanel.Get());
        panels["updatePanel"] = ChainShown(db->updatePanel.Get());
        panels["uidPanel"] = ChainShown(db->uidPanel.Get());
        lines["update"] = ChainLine(db->updatePanel.Get());
    }
    if (message) out["push"] = {{"subscribed", message->subscribed()}, {"registered", message->registered()}};
    if (cloud) out["cloudData"] = cloud->cloudData;
    // The two maps are moved in last because the blocks above keep adding to them; an entry added
    // after this point would be lost from the output.
    out["panels"] = std::move(panels);
    out["lines"] = std::move(lines);
    return out;
}

json AccountSection() {
    const Account* account = Services::CurrentAccount();
    // The connection is optional: without one the section is still written, with a null host.
    const HostConnection* connection = Services::Connection();
    if (!account) return nullptr;
    return {{"uid", account->userId},
            {"displayName", account->displayName},
            {"signedIn", account->signedIn},
            {"host", connection ? json(connection->url().key()) : json(nullptr)}};
}

}  // namespace

void AddChainSections(engine::StateDump& dump) {
    // The functions themselves are registered, so the values are gathered when the dump calls them
    // and not at this moment.
    dump.AddSection("chain", ChainSection);
    dump.AddSection("account", AccountSection);
}

}  // namespace online
