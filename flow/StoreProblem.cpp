#include "flow/StoreProblem.h"

#include "core/Language.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "persistence/Prefs.h"

namespace flow {
namespace {

// Engine service: whether the run still waits for the player's choice about the save.
struct StoreProblemState {
    bool unresolved = false;
};

engine::ui::Button* ButtonNamed(engine::GameObject& root, const char* name) {
    for (engine::ui::Button* b : root.GetComponentsInChildren<engine::ui::Button>(true))
        if (b->gameObject().name() == name) return b;
    return nullptr;
}

}  // namespace

bool StoreProblem::Unresolved() {
    return engine::Engine::HasCurrent() && engine::Engine::Current().Service<StoreProblemState>().unresolved;
}

void StoreProblem::Start() {
    if (auto* restore = ButtonNamed(gameObject(), "RestoreButton"))
        restoreListener_ = restore->onClick.AddListener([this] { Restore(); });
    if (auto* quit = ButtonNamed(gameObject(), "QuitButton"))
        quitListener_ = quit->onClick.AddListener([this] { Quit(); });
    Refresh();
}

void StoreProblem::OnDestroy() {
    if (auto* restore = ButtonNamed(gameObject(), "RestoreButton")) restore->onClick.RemoveListener(restoreListener_);
    if (auto* quit = ButtonNamed(gameObject(), "QuitButton")) quit->onClick.RemoveListener(quitListener_);
}

void StoreProblem::Show(Problem problem) {
    problem_ = std::move(problem);
    engine::Engine::Current().Service<StoreProblemState>().unresolved = true;
    Refresh();
}

void StoreProblem::SetText(const char* objectName, const std::string& text) {
    for (engine::ui::Text* t : gameObject().GetComponentsInChildren<engine::ui::Text>(true))
        if (t->gameObject().name() == objectName) t->text = text;
}

void StoreProblem::Refresh() {
    using core::Language;
    const bool damaged = problem_.status == platform::StoreOpenStatus::Corrupt;
    const bool canRestore = damaged && !problem_.backups.empty();
    SetText("Heading", damaged ? Language::Pick("저장 데이터가 손상되었습니다", "Your save is damaged")
                               : Language::Pick("저장 데이터를 열 수 없습니다", "Your save cannot be opened"));
    std::string advice;
    if (canRestore)
        advice = Language::Pick("가장 최근의 정상 백업으로 되돌릴 수 있습니다. 손상된 파일은 따로 보관됩니다.",
                                "You can put the newest good backup in its place. The damaged file is kept aside.");
    else if (damaged)
        advice = Language::Pick("정상 백업이 없습니다. 파일은 그대로 두었습니다.",
                                "There is no good backup. The files have been left as they are.");
    else
        advice = Language::Pick("파일은 그대로 두었습니다. 아래 내용을 확인해 주세요.",
                                "The files have been left as they are. Please check the details below.");
    SetText("Advice", advice);
    SetText("Details", problem_.message + (problem_.dataDir.empty() ? "" : "\n" + problem_.dataDir.string()));
    SetText("RestoreLabel", Language::Pick("백업으로 되돌리기", "Restore backup"));
    SetText("QuitLabel", Language::Pick("게임 종료", "Quit"));
    if (auto* restore = ButtonNamed(gameObject(), "RestoreButton")) restore->gameObject().SetActive(canRestore);
}

void StoreProblem::Restore() {
    if (problem_.backups.empty()) return;
    auto restored = platform::PreferenceStore::RestoreBackup(problem_.dataDir, problem_.backups.front());
    if (!restored.store) {
        engine::Log::Warning("restoring the save failed: " + restored.message);
        problem_.status = restored.status;
        problem_.message = restored.message;
        problem_.backups = restored.backups;
        Refresh();
        return;
    }
    engine::Log::Info("restored the save from " + problem_.backups.front().string());
    persistence::Prefs::Install(std::move(restored.store));
    engine::Engine::Current().Service<StoreProblemState>().unresolved = false;
    engine::Engine::Current().scenes().LoadScene(problem_.nextScene);
}

void StoreProblem::Quit() { engine::Application::Quit(); }

}  // namespace flow
