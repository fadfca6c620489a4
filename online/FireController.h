#pragma once
// The head of the start chain on the title screen. When it starts it shows "Checking
// service..." and checks that the services host answers (the game's own embedded host, or
// the one --services names); once it does, it switches on the rest of the chain on its
// object (FireDatabase, FireMessage, FirePlay). It also owns the status line under the start
// control and the panel for services that cannot be reached, whose retry button runs again
// whatever had failed, so no step of the chain can leave the player without a way on.
#include <functional>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace online {

class FireController : public engine::ComponentOf<FireController>, public core::Singleton<FireController> {
public:
    /// The panel shown when the services cannot be used.
    engine::Link<> serviceUpdatePanel;
    /// Set when the services answered; consumed once per frame.
    bool serviceCheck = false;
    /// The start control's status text.
    engine::Link<engine::ui::Text> startText;

    /// JSON links: "serviceUpdatePanel", "startText", "detail" (the panel's line saying
    /// what failed), "retryButton", "quitButton".
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    /// Shows "Checking service..." and starts the check.
    void Start() override;
    /// Switches on the rest of the chain once the check has passed.
    void Update() override;

    /// Ends the game (the panels' quit buttons).
    void Quit();
    /// Writes a line into the start control's status text.
    void Status(const std::string& line);
    /// Shows serviceUpdatePanel with `detail`; its retry button hides it and runs `retry`.
    void ServiceProblem(const std::string& detail, std::function<void()> retry);

private:
    void CheckServices();
    void Retry();

    engine::Link<engine::ui::Text> detail_;
    engine::Link<engine::ui::Button> retryButton_;
    engine::Link<engine::ui::Button> quitButton_;
    std::function<void()> retry_;
};

}  // namespace online
