/*
 * Drives the screen for a save that would not open. Show takes the reported problem, describes the
 * backups, picks one and marks the run unresolved; Refresh then redraws the scene objects, found
 * by name, from problem_, copies_ and selected_. Select changes the pick. Restore and StartNew
 * check that their action is allowed, ask the preference store for a new open result and hand it
 * to Continue. That either installs the store, clears the mark and loads the next scene, or feeds
 * the failure back into Show so the player can try again.
 */
#include "flow/StoreProblem.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/automation/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameSetup.h"
#include "persistence/Prefs.h"
#include "ui/SaveTexts.h"

namespace flow {
namespace {

// Engine service: whether the run still waits for the player's choice about the save.
struct StoreProblemState {
    // Show sets this and only a successful Continue clears it, so quitting from the screen leaves
    // it set.
    bool unresolved = false;
};

// Row colours: the chosen copy stands out.
constexpr engine::Color kChosenRow = engine::Color::Bytes(0xf2, 0xb4, 0x43);
constexpr engine::Color kOtherRow = engine::Color::Bytes(0x3a, 0x44, 0x58);
constexpr engine::Color kChosenLabel = engine::Color::Bytes(0x2a, 0x1d, 0x08);
constexpr engine::Color kOtherLabel = engine::Color::Bytes(0xe8, 0xec, 0xf4);

// The descendant of `root` named `name`, hidden ones included, depth first.
engine::GameObject* ChildNamed(engine::GameObject& root, const std::string& name) {
    // A child is tested before its own descendants and the first match ends the search, so a name
    // used twice reaches only the earlier object.
    for (int i = 0; i < root.childCount(); ++i) {
        engine::GameObject* child = root.GetChild(i);
        if (child->name() == name) return child;
        if (engine::GameObject* found = ChildNamed(*child, name)) return found;
    }
    return nullptr;
}

engine::ui::Button* ButtonNamed(engine::GameObject& root, const std::string& name) {
    engine::GameObject* o = ChildNamed(root, name);
    return o ? o->GetComponent<engine::ui::Button>() : nullptr;
}

std::string RowName(int index) { return "Copy_" + std::to_string(index); }

}  // namespace

StoreProblem::Problem StoreProblem::Problem::From(const platform::PreferenceStore::OpenResult& result,
                                                  std::filesystem::path dataDir, std::string nextScene) {
    // The open result does not supply dataDir and nextScene, so the caller does; Continue passes
    // the current ones on, and a retry after a failure still knows where to work and which scene
    // follows.
    Problem p;
    p.status = result.status;
    p.fault = result.fault;
    p.message = result.message;
    p.file = result.file;
    p.backups = result.backups;
    p.keyCopy = result.keyCopy;
    p.mayStartNew = result.mayStartNew;
    p.dataDir = std::move(dataDir);
    p.nextScene = std::move(nextScene);
    return p;
}

bool StoreProblem::Unresolved() {
    // With no current engine the answer is false; that test must come first because Current() is
    // used right after it.
    return engine::Engine::HasCurrent() && engine::Engine::Current().Service<StoreProblemState>().unresolved;
}

void StoreProblem::Start() {
    const auto listen = [this](const std::string& name, std::function<void()> action) {
        if (auto* b = ButtonNamed(gameObject(), name)) b->onClick.AddListener(*this, std::move(action));
    };
    listen("RestoreButton", [this] { Restore(); });
    listen("NewSaveButton", [this] { StartNew(); });
    listen("QuitButton", [this] { Quit(); });
    // Each row is wired once, even with no copy to offer yet, since a later Show may fill it. The
    // index is captured by value so that each row keeps its own number.
    for (int i = 0; i < kCopyRows; ++i) listen(RowName(i), [this, i] { Select(i); });
    // Start and Show both redraw, so the texts come out right whichever of them runs first.
    Refresh();
}

void StoreProblem::Show(Problem problem) {
    problem_ = std::move(problem);
    copies_ = persistence::SaveCopy::Describe(problem_.dataDir, problem_.backups);
    // Cut to the rows on the screen before choosing, so the recommendation is made among copies
    // the player can see: of six copies, 0 to 3 remain.
    if (copies_.size() > static_cast<std::size_t>(kCopyRows)) copies_.resize(kCopyRows);
    selected_ = static_cast<int>(persistence::SaveCopy::Recommended(copies_));
    engine::Engine::Current().Service<StoreProblemState>().unresolved = true;
    engine::Log::Warning("the save cannot be used (" + std::string(platform::StoreFaultName(problem_.fault)) +
                         "): " + problem_.message);
    Refresh();
}

void StoreProblem::Select(int index) {
    // Refresh and Restore use selected_ as an index without checking it, so a number outside the
    // list is dropped here. With two copies, a call for row 2 or 3 changes nothing.
    if (index < 0 || index >= static_cast<int>(copies_.size())) return;
    selected_ = index;
    Refresh();
}

void StoreProblem::SetText(const char* objectName, const std::string& text) {
    for (engine::ui::Text* t : gameObject().GetComponentsInChildren<engine::ui::Text>(true))
        if (t->gameObject().name() == objectName) t->text = text;
}

void StoreProblem::Refresh() {
    using ui::SaveTexts;
    // The warning is added only when some copy holds a character and the chosen one does not. This
    // test also comes before the indexing below because it is false for an empty list, where
    // selected_ points at nothing.
    const bool anyCharacter = std::any_of(copies_.begin(), copies_.end(),
                                          [](const persistence::SaveCopy& c) { return c.summary.HoldsCharacter(); });
    SetText("Heading", SaveTexts::Heading(problem_.fault).Get());
    std::string advice = SaveTexts::Advice(problem_.fault, CanRestore(), problem_.mayStartNew).Get();
    if (StoreAtFault() && anyCharacter && !copies_[static_cast<std::size_t>(selected_)].summary.HoldsCharacter())
        advice += "\n" + SaveTexts::NoCharacterWarning().Get();
    SetText("Advice", advice);
    SetText("Details", SaveTexts::Details(problem_.file, problem_.dataDir).Get());
    SetText("RestoreLabel", (StoreAtFault() ? SaveTexts::RestoreBackupLabel() : SaveTexts::RestoreKeyLabel()).Get());
    SetText("NewSaveLabel", SaveTexts::StartNewLabel().Get());
    SetText("QuitLabel", SaveTexts::QuitLabel().Get());
    for (int i = 0; i < kCopyRows; ++i) {
        engine::GameObject* row = ChildNamed(gameObject(), RowName(i));
        if (!row) continue;
        // Rows belong to the choice of a backup, so they are all hidden when the status is not
        // Corrupt, even if copies were described.
        const bool shown = StoreAtFault() && i < static_cast<int>(copies_.size());
        row->SetActive(shown);
        if (!shown) continue;
        const bool chosen = i == selected_;
        if (auto* image = row->GetComponent<engine::ui::Image>()) image->color = chosen ? kChosenRow : kOtherRow;
        for (engine::ui::Text* t : row->GetComponentsInChildren<engine::ui::Text>(true)) {
            t->text = SaveTexts::Copy(copies_[static_cast<std::size_t>(i)]).Get();
            t->color = chosen ? kChosenLabel : kOtherLabel;
        }
    }
    if (auto* o = ChildNamed(gameObject(), "RestoreButton")) o->SetActive(CanRestore());
    if (auto* o = ChildNamed(gameObject(), "NewSaveButton")) o->SetActive(problem_.mayStartNew);
}

void StoreProblem::Continue(platform::PreferenceStore::OpenResult opened, const std::string& what) {
    // A failed attempt becomes the new problem: its own fault and backups replace the old ones on
    // the screen, and the run stays unresolved.
    if (!opened.store) {
        engine::Log::Warning(what + " failed: " + opened.message);
        Show(Problem::From(opened, problem_.dataDir, problem_.nextScene));
        return;
    }
    engine::Log::Info(what + " in " + problem_.dataDir.string());
    // Installed before the next scene is loaded, so that scene starts with the store in place.
    persistence::Prefs::Install(std::move(opened.store));
    engine::Engine::Current().Service<StoreProblemState>().unresolved = false;
    engine::Engine::Current().scenes().LoadScene(problem_.nextScene);
}

void StoreProblem::Restore() {
    if (!CanRestore()) return;
    // An empty path stands for restoring the key copy; the log text below tells the two cases
    // apart by the same test.
    const std::filesystem::path backup =
        StoreAtFault() ? copies_[static_cast<std::size_t>(selected_)].path : std::filesystem::path();
    Continue(platform::PreferenceStore::RestoreBackup(problem_.dataDir, backup, SaveOpenOptions()),
             backup.empty() ? std::string("restored the key file") : "restored the save from " + backup.string());
}

void StoreProblem::StartNew() {
    // The button is hidden in this case, but the method is public, so the rule is enforced here
    // too.
    if (!problem_.mayStartNew) return;
    Continue(platform::PreferenceStore::StartNew(problem_.dataDir, SaveOpenOptions()), "started a new save");
}

void StoreProblem::Quit() { engine::Application::Quit(); }

void StoreProblem::AddSection(engine::StateDump& dump) {
    dump.AddSection("storeProblem", [] {
        nlohmann::json out = nlohmann::json::object();
        // Looked up each time the section is written, so no pointer to a destroyed screen is kept.
        // Without a screen the section is an empty object.
        StoreProblem* screen = engine::GameObject::FindObjectOfType<StoreProblem>();
        if (!screen) return out;
        // Reads the text back from the scene objects instead of building it again, so the dump
        // gives what the screen really holds; a missing object gives an empty string.
        const auto textOf = [screen](const char* objectName) {
            for (engine::ui::Text* t : screen->gameObject().GetComponentsInChildren<engine::ui::Text>(true))
                if (t->gameObject().name() == objectName) return t->text;
            return std::string();
        };
        out["fault"] = std::string(platform::StoreFaultName(screen->problem_.fault));
        out["heading"] = textOf("Heading");
        out["advice"] = textOf("Advice");
        out["details"] = textOf("Details");
        nlohmann::json copies = nlohmann::json::array();
        // Listed from copies_ even while the rows are hidden, so entries here do not mean that a
        // backup can be picked.
        for (const auto& copy : screen->copies_) copies.push_back(ui::SaveTexts::Copy(copy).Get());
        out["copies"] = copies;
        out["selected"] = screen->selected_;
        out["restore"] = screen->CanRestore();
        out["startNew"] = screen->problem_.mayStartNew;
        return out;
    });
}

}  // namespace flow
