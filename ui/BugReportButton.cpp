/*
 * Handles a report request in two steps, because the recorder does not answer at once. A click
 * runs Save, which notes the recorder's last report and asks for a new one; Update then polls
 * until nothing is pending and shows the outcome. Success is judged by comparing the last report
 * with the one noted, so the note has to be taken before the request.
 */
#include "ui/BugReportButton.h"

#include "core/LocalText.h"
#include "engine/Engine.h"
#include "engine/content/ContentReader.h"
#include "engine/replay/Recorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ui {
namespace {

const core::LocalText kSaved{"저장했습니다: ", "Saved in "};
const core::LocalText kNotRecorded{"이번 게임은 기록되지 않아 저장할 것이 없습니다",
                                   "This game is not being recorded: there is nothing to save"};
const core::LocalText kFailed{"버그 리포트를 저장하지 못했습니다", "The bug report could not be saved"};

}  // namespace

void BugReportButton::Load(const engine::ContentReader& r) { r.GetLink("status", status_); }

void BugReportButton::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener(*this, [this] { Save(); });
}

void BugReportButton::OnEnable() {
    // Enabling the object again drops an outcome still awaited, though the request itself is not
    // withdrawn.
    waiting_ = false;
    Show("");
}

void BugReportButton::Save() {
    engine::Recorder& recorder = engine::Engine::Current().Service<engine::Recorder>();
    if (!recorder.recording()) {
        Show(kNotRecorded.Get());
        return;
    }
    before_ = recorder.lastReport();
    recorder.RequestReport("asked", "asked for on the help page");
    waiting_ = true;
}

void BugReportButton::Update() {
    if (!waiting_) return;
    const engine::Recorder& recorder = engine::Engine::Current().Service<engine::Recorder>();
    if (recorder.reportPending()) return;
    waiting_ = false;
    // No folder, or the same folder as before the click, counts as a failure.
    const auto& folder = recorder.lastReport();
    // The folder's own name is enough beside the button: it lies in the save's reports.
    Show(folder && folder != before_ ? kSaved.Get() + "reports/" + folder->filename().string() : kFailed.Get());
}

void BugReportButton::Show(const std::string& text) {
    if (engine::ui::Text* label = status_.Get()) label->text = text;
}

}  // namespace ui
