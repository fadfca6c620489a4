/*
 * Polls the save's failure state in Update and hands changes to Apply, the one place that writes
 * the banner, its text and the quit line. Awake finds those objects by the names Load has read, so
 * Load has to run first. shown_ and shownText_ keep what was last applied, both to skip repeated
 * work and to feed the state dump.
 */
#include "ui/SaveWarning.h"

#include "core/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Text.h"
#include "persistence/Prefs.h"
#include "ui/SaveTexts.h"

namespace ui {

void SaveWarning::Load(const engine::ContentReader& r) {
    bannerName_ = r.GetString("banner", bannerName_);
    textName_ = r.GetString("text", textName_);
    quitLineName_ = r.GetString("quitLine", quitLineName_);
}

void SaveWarning::Awake() {
    // The banner is a child of this object; the quit line sits in the quit question.
    if (engine::GameObject* o = core::FindSceneObject(bannerName_)) banner_ = o;
    // An object that is not found leaves its reference empty, and Apply then skips that part.
    if (engine::GameObject* o = core::FindSceneObject(textName_)) text_ = o->GetComponent<engine::ui::Text>();
    if (engine::GameObject* o = core::FindSceneObject(quitLineName_)) quitLine_ = o->GetComponent<engine::ui::Text>();
    // Hides the banner and quit line whatever state the scene gave them.
    Apply(false, "", "");
}

void SaveWarning::Update() {
    const auto failure = persistence::Prefs::SaveFailure();
    if (!failure) {
        if (shown_) Apply(false, "", "");
        return;
    }
    const std::string banner = SaveTexts::Warning(failure->fault).Get();
    // Comparing the text as well lets a new cause, say a full disk after a read-only file, replace
    // the message while the banner is already up.
    if (shown_ && banner == shownText_) return;
    Apply(true, banner, SaveTexts::QuitWarning(failure->fault).Get());
}

void SaveWarning::Apply(bool shown, const std::string& banner, const std::string& quitLine) {
    shown_ = shown;
    shownText_ = banner;
    if (auto* t = text_.Get()) t->text = banner;
    if (auto* b = banner_.Get()) b->SetActive(shown);
    if (auto* q = quitLine_.Get()) {
        q->text = quitLine;
        q->gameObject().SetActive(shown);
    }
}

void SaveWarning::AddSection(engine::StateDump& dump) {
    dump.AddSection("saveWarning", [] {
        nlohmann::json out = nlohmann::json::object();
        const SaveWarning* warning = engine::GameObject::FindObjectOfType<SaveWarning>();
        out["shown"] = warning && warning->shown_;
        out["text"] = warning ? warning->shownText_ : std::string();
        const engine::ui::Text* quit = warning ? warning->quitLine_.Get() : nullptr;
        // A hidden quit line is reported as empty text.
        out["quitLine"] = quit && quit->gameObject().activeSelf() ? quit->text : std::string();
        return out;
    });
}

}  // namespace ui
