/*
 * Opens and closes a settings page and gives derived pages access to its children by path. Awake
 * binds the open and close buttons, then lets the derived page bind its own controls. Show and
 * every bound control end in Refresh, so the marks follow the current choices. Objects missing
 * from the scene are skipped without an error.
 */
#include "ui/SettingsPage.h"

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ui {
namespace {

engine::ui::Button* ButtonOn(engine::GameObject* object) {
    return object ? object->GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

void SettingsPage::Load(const engine::ContentReader& r) {
    r.GetLink("panel", panel_);
    r.GetLink("openButton", open_);
    r.GetLink("closeButton", close_);
}

void SettingsPage::Awake() {
    // Listeners are not copied with the object, so every copy binds its own.
    if (auto* open = ButtonOn(open_.object())) open->onClick.AddListener(*this, [this] { Show(); });
    if (auto* close = ButtonOn(close_.object())) close->onClick.AddListener(*this, [this] { Hide(); });
    BindControls();
}

void SettingsPage::Show() {
    engine::GameObject* p = page();
    if (!p) return;
    p->SetActive(true);
    Refresh();
}

void SettingsPage::Hide() {
    // Only a page that is active gets hidden, so a second Hide does not run OnHidden again.
    if (engine::GameObject* p = page(); p && p->activeSelf()) {
        p->SetActive(false);
        OnHidden();
    }
}

bool SettingsPage::shown() const {
    const engine::GameObject* p = page();
    // Unlike the test in Hide, this also needs the parents to be active: a page left open inside a
    // closed panel does not count as shown.
    return p && p->activeInHierarchy();
}

engine::GameObject* SettingsPage::Child(std::string_view path) const {
    engine::GameObject* p = page();
    return p ? p->FindChild(path) : nullptr;
}

void SettingsPage::Bind(std::string_view path, std::function<void()> handler) {
    if (auto* button = ButtonOn(Child(path)))
        button->onClick.AddListener(*this, [this, handler = std::move(handler)] {
            // The handler goes first so that Refresh marks the choice it has just made.
            handler();
            Refresh();
        });
}

void SettingsPage::Mark(std::string_view path, bool chosen) const {
    if (engine::GameObject* object = Child(path))
        if (auto* image = object->GetComponent<engine::ui::Image>()) image->color = chosen ? kChosen : kIdle;
}

void SettingsPage::SetText(std::string_view path, const std::string& text) const {
    engine::GameObject* object = Child(path);
    if (!object) return;
    auto* label = object->GetComponent<engine::ui::Text>();
    // The object's own Text wins; the "Label" child is tried only when there is none.
    if (!label)
        if (engine::GameObject* child = object->FindChild("Label")) label = child->GetComponent<engine::ui::Text>();
    if (label) label->text = text;
}

}  // namespace ui
