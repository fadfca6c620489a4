/*
 * Makes a linked button start a cloud save when the daily check allows one, and otherwise tells
 * the player to try again after 24 hours.
 */
#include "online/panel/CloudSaveButton.h"

#include "core/PlayerLanguage.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "online/CloudSystem.h"
#include "run/DailyCheck.h"

namespace online {

void CloudSaveButton::Load(const engine::ContentReader& r) { r.GetLink("button", button_); }

void CloudSaveButton::Awake() {
    // A missing button link is tolerated: no listener is added.
    if (auto* b = button_.Get()) b->onClick.AddListener(*this, [this] { CloudSaveClick(); });
}

void CloudSaveButton::CloudSaveClick() {
    CloudSystem* cloud = CloudSystem::Instance();
    run::DailyCheck* daily = run::DailyCheck::Instance();
    if (!cloud || !daily) return;
    daily->CloudCheck(run::DailyCheck::Now());
    // The flag is read after CloudCheck has run with the current time; keep this order.
    if (daily->cloudSave) {
        cloud->DataSave();
        return;
    }
    cloud->ShowMessage(core::PlayerLanguage::IsKorean() ? "24시간후 시도해주세요" : "Please try after 24 hours", 1);
}

}  // namespace online
