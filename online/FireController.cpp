/*
 * Checks the services host and, once it answers well, enables the components that carry on the
 * start chain. The reply only raises serviceCheck; Update acts on it. Failures, here and in
 * FireDatabase, go through ServiceProblem, which keeps one retry action for the panel's button.
 */
#include "online/FireController.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "online/ChainTexts.h"
#include "online/FireDatabase.h"
#include "online/FireMessage.h"
#include "online/FirePlay.h"
#include "online/HostConnection.h"
#include "online/Services.h"

namespace online {

void FireController::Load(const engine::ContentReader& r) {
    r.GetLink("serviceUpdatePanel", serviceUpdatePanel);
    r.GetLink("startText", startText);
    r.GetLink("detail", detail_);
    r.GetLink("retryButton", retryButton_);
    r.GetLink("quitButton", quitButton_);
}

void FireController::Awake() {
    if (auto* b = retryButton_.Get()) b->onClick.AddListener(*this, [this] { Retry(); });
    if (auto* b = quitButton_.Get()) b->onClick.AddListener(*this, [this] { Quit(); });
}

void FireController::Start() {
    Status(ChainTexts::CheckingService());
    CheckServices();
}

void FireController::CheckServices() {
    HostConnection* connection = Services::Connection();
    if (!connection) {
        // With no connection to ask, the panel is shown as for an unreachable host, and its retry
        // runs this check again.
        ServiceProblem(ChainTexts::Trouble(0, "unreachable", {}, false), [this] { CheckServices(); });
        return;
    }
    const bool embedded = connection->embedded();
    // The reply may come after this component is gone, so the callback holds a Ref and stops when
    // it is empty.
    connection->CheckHealth([self = engine::Ref<FireController>(this),
                             embedded](const server::ClientResult<server::api::Health>& r) {
        FireController* me = self.Get();
        if (!me) return;
        if (r.ok() && r.value.status == "ok") {
            me->serviceCheck = true;
            return;
        }
        me->ServiceProblem(ChainTexts::Trouble(r.status, r.error, r.message, embedded), [me] { me->CheckServices(); });
    });
}

void FireController::Update() {
    if (!serviceCheck) return;
    // Cleared first, so one good answer enables the chain once.
    serviceCheck = false;
    if (auto* c = GetComponent<FireDatabase>()) c->SetEnabled(true);
    if (auto* c = GetComponent<FireMessage>()) c->SetEnabled(true);
    if (auto* c = GetComponent<FirePlay>()) c->SetEnabled(true);
}

void FireController::Quit() { engine::Application::Quit(); }

void FireController::Status(const std::string& line) {
    if (auto* text = startText.Get()) text->text = line;
}

void FireController::ServiceProblem(const std::string& detail, std::function<void()> retry) {
    // A newer problem replaces the retry of an earlier one; the button runs only the latest.
    retry_ = std::move(retry);
    if (auto* text = detail_.Get()) text->text = detail;
    if (engine::GameObject* panel = serviceUpdatePanel.Get()) panel->SetActive(true);
}

void FireController::Retry() {
    if (engine::GameObject* panel = serviceUpdatePanel.Get()) panel->SetActive(false);
    // Taken out before it runs, because the retry may fail at once and call ServiceProblem, which
    // stores a new retry_. Clearing afterwards would lose that one.
    std::function<void()> retry = std::move(retry_);
    retry_ = {};
    if (retry) retry();
}

}  // namespace online
