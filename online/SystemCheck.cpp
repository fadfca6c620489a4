/*
 * Watches the network each frame and, while it is down, shows a panel and holds game time. Down
 * means that the device is offline or that the time server has failed `kFailuresToClose` times in
 * a row. `holdsTime_` remembers whether this component has a hold of its own, which lets Update
 * and OnDisable pair each Hold with one Release.
 */
#include "online/SystemCheck.h"

#include "core/PlayerLanguage.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/TimeServer.h"

namespace online {

void SystemCheck::Load(const engine::ContentReader& r) {
    r.GetLink("networkPanel", networkPanel);
    r.GetLink("detail", detail_);
    r.GetLink("quitButton", quitButton_);
    storePage = r.GetString("storePage", storePage);
}

void SystemCheck::Start() {
    if (auto* button = quitButton_.Get()) button->onClick.AddListener(*this, [this] { Quit(); });
}

void SystemCheck::Update() {
    const TimeServer* clock = TimeServer::Instance();
    // Without a TimeServer the count is 0, so the device's own state decides alone.
    const int failures = clock ? clock->networkCount() : 0;
    engine::GameObject* panel = networkPanel.Get();
    if (DeviceOnline() && failures < kFailuresToClose) {
        if (panel && panel->activeSelf()) panel->SetActive(false);
        if (holdsTime_) {
            StopGameTime(false);
            holdsTime_ = false;
        }
        network = true;
        return;
    }
    if (panel && !panel->activeSelf()) panel->SetActive(true);
    // Rewritten on each failing frame, so the count and the error stay current while the panel is
    // open.
    if (auto* text = detail_.Get()) text->text = DetailText();
    // Update comes here every frame of an outage; without this check the counted holds would pile
    // up and one Release would not restart time.
    if (!holdsTime_) {
        StopGameTime(true);
        holdsTime_ = true;
    }
    network = false;
}

void SystemCheck::OnDisable() {
    // Update does not run while the component is disabled, so a hold kept here would leave the
    // game stopped.
    if (!holdsTime_) return;
    StopGameTime(false);
    holdsTime_ = false;
}

void SystemCheck::Quit() { engine::Application::Quit(); }

void SystemCheck::UpdateLink() { engine::Application::OpenURL(storePage); }

std::string SystemCheck::DetailText() {
    const TimeServer* clock = TimeServer::Instance();
    if (!clock) return {};
    const bool ko = core::PlayerLanguage::IsKorean();
    const int index = clock->networklistCount();
    // The index is checked against both ends before the cast; one outside the list shows "-" as
    // the server.
    const std::string server = index >= 0 && index < static_cast<int>(clock->serverUrl.size())
                                   ? clock->serverUrl[static_cast<std::size_t>(index)].ToString()
                                   : std::string("-");
    const std::string count = std::to_string(clock->networkCount());
    std::string line = ko ? "시간 서버 " + server + " : 연속 " + count + "회 응답 없음"
                          : "Time server " + server + ": " + count + " attempts in a row without an answer";
    if (const std::string error = clock->lastError(); !error.empty()) line += "\n(" + error + ")";
    return line;
}

void SystemCheck::StopGameTime(bool stop) {
    // A counted reason, so the panel's end never restarts time that a question still holds.
    auto& stops = engine::Engine::Current().timeStops();
    if (stop) stops.Hold("network");
    else stops.Release("network");
}

}  // namespace online
