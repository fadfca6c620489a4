/*
 * Puts the save kept aside by the last cloud load back after two presses of one button. Update
 * shows or hides that button as the copy comes and goes, and lets a first press lapse. Press arms
 * on the first click and hands over to CloudSystem on the second, and ShowLabel turns the armed
 * state into the button's text.
 */
#include "online/CloudRestoreButton.h"

#include "core/PlayerLanguage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/content/ContentReader.h"
#include "online/CloudSystem.h"

namespace online {
namespace {
// Unscaled, so the wait for the second press runs out even while game time is stopped.
double RestoreClock() { return engine::Engine::Current().clock().unscaledTime; }
}  // namespace

void CloudRestoreButton::Load(const engine::ContentReader& r) {
    r.GetLink("button", button_);
    r.GetLink("label", label_);
    r.GetLink("note", note_);
}

void CloudRestoreButton::Awake() {
    if (auto* b = button_.Get()) b->onClick.AddListener(*this, [this] { Press(); });
}

void CloudRestoreButton::OnEnable() {
    // A first press made before the panel was closed must not count, so reopening asks for both
    // again.
    press_.Disarm();
    if (auto* text = note_.Get()) text->text.clear();
    ShowLabel();
}

void CloudRestoreButton::Update() {
    if (press_.RanOut(RestoreClock())) ShowLabel();
    if (auto* b = button_.Get()) {
        const bool shown = CloudSystem::HasCopyBeforeLoad();
        if (b->gameObject().activeSelf() != shown) b->gameObject().SetActive(shown);
    }
}

void CloudRestoreButton::ShowLabel() {
    const bool ko = core::PlayerLanguage::IsKorean();
    if (auto* text = label_.Get())
        text->text = press_.armed()
                         ? (ko ? "한 번 더 누르면 복원 후 종료" : "Press again: restore and quit")
                         : (ko ? "클라우드 로드 전 저장 복원" : "Restore the save from before the cloud load");
}

void CloudRestoreButton::Press() {
    if (!press_.Press(RestoreClock())) {
        ShowLabel();
        return;
    }
    std::string problem;
    // Success needs no new label, because the game is already quitting.
    if (CloudSystem::RestoreCopyBeforeLoad(&problem)) return;
    engine::Log::Warning("cloud: " + problem);
    if (auto* text = note_.Get())
        text->text = core::PlayerLanguage::IsKorean() ? "복원하지 못했습니다. 저장은 그대로입니다."
                                                      : "It could not be restored; the save is unchanged.";
    ShowLabel();
}

}  // namespace online
