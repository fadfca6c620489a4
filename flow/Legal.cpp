/*
 * Runs a consent page whose agree button stays hidden until both toggles are on together. Load
 * links the controls from the scene content, Awake hooks up the buttons, and Update watches the
 * toggles. Agreeing hides the page and opens the character panel, while going back hides it and
 * rearms the start button.
 */
#include "flow/Legal.h"

#include "core/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "flow/StartButton.h"
#include "ui/TextPage.h"

namespace flow {

void Legal::Load(const engine::ContentReader& r) {
    // Leaving the key out is accepted without an error; once it is there, the number of links must
    // match the array.
    if (r.GetLinks("toggle", toggle) != toggle.size() && r.Has("toggle")) r.Error("toggle needs two consent toggles");
    r.GetLink("button", button);
    r.GetLink("characterPanel", characterPanel);
    r.GetLink("back", back_);
    r.GetLink("page", page);
    if (r.GetLinks("read", read_) != read_.size() && r.Has("read"))
        r.Error("read needs the two controls that open the texts");
    const std::vector<std::string> files = r.GetStrings("pages");
    if (r.Has("pages") && files.size() != pageFiles_.size()) r.Error("pages needs the two texts' files");
    for (std::size_t i = 0; i < pageFiles_.size() && i < files.size(); ++i) pageFiles_[i] = files[i];
}

void Legal::Awake() {
    if (engine::ui::Button* b = button.Get()) {
        b->gameObject().SetActive(false);
        b->onClick.AddListener(*this, [this] { click(); });
    }
    if (engine::ui::Button* b = back_.Get()) b->onClick.AddListener(*this, [this] { Back(); });
    // Each handler captures its own copy of i, which Read later uses as the index of the text's
    // file.
    for (int i = 0; i < static_cast<int>(read_.size()); ++i)
        if (engine::ui::Button* b = read_[static_cast<std::size_t>(i)].Get())
            b->onClick.AddListener(*this, [this, i] { Read(i); });
}

void Legal::Update() {
    engine::ui::Toggle* first = toggle[0].Get();
    engine::ui::Toggle* second = toggle[1].Get();
    engine::ui::Button* agree = button.Get();
    if (first && second && agree && first->isOn() && second->isOn()) agree->gameObject().SetActive(true);
}


void Legal::click() {
    gameObject().SetActive(false);
    core::SetObjectActive(characterPanel.Get(), true);
}

void Legal::Back() {
    gameObject().SetActive(false);
    if (StartButton* start = StartButton::Instance()) start->Rearm();
}

void Legal::Read(int index) {
    engine::GameObject* panel = page.Get();
    // The page link is optional: without it, the read controls do nothing.
    if (!panel || index < 0 || index >= static_cast<int>(pageFiles_.size())) return;
    panel->SetActive(true);
    if (auto* text = panel->GetComponentInChildren<ui::TextPage>())
        text->Show(pageFiles_[static_cast<std::size_t>(index)]);
}

}  // namespace flow
