#include "economy/Tab.h"

#include <cctype>

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace economy {
namespace {

// The number in an object's name, every non-digit removed (0 for none).
int DigitsOf(const std::string& name) {
    int n = 0;
    for (char c : name)
        if (std::isdigit(static_cast<unsigned char>(c))) n = n * 10 + (c - '0');
    return n;
}

void SetPicture(engine::GameObject* button, engine::Color color) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::ui::Image>()) image->color = color;
}

}  // namespace

void Tab::Load(const engine::ContentReader& r) {
    if (r.Has("tab")) tab = r.GetStrings("tab");
    if (r.Has("tabPanel")) tabPanel = r.GetStrings("tabPanel");
}

engine::GameObject* Tab::At(const std::vector<std::string>& paths, int index) const {
    if (index < 0 || index >= static_cast<int>(paths.size())) return nullptr;
    return gameObject().FindChild(paths[static_cast<std::size_t>(index)]);
}

void Tab::Start() {
    for (int i = 0; i < static_cast<int>(tab.size()); ++i) {
        engine::GameObject* button = At(tab, i);
        auto* b = button ? button->GetComponent<engine::ui::Button>() : nullptr;
        const int number = button ? DigitsOf(button->name()) : i;
        listeners_.push_back(b ? b->onClick.AddListener([this, number] { TabClick(number); }) : 0);
    }
    TabClick(0);
}

void Tab::OnDestroy() {
    for (int i = 0; i < static_cast<int>(listeners_.size()); ++i)
        if (engine::GameObject* button = At(tab, i))
            if (auto* b = button->GetComponent<engine::ui::Button>(); b && listeners_[static_cast<std::size_t>(i)])
                b->onClick.RemoveListener(listeners_[static_cast<std::size_t>(i)]);
}

void Tab::PanelReset() {
    for (int i = 0; i < static_cast<int>(tabPanel.size()); ++i)
        if (engine::GameObject* panel = At(tabPanel, i)) panel->SetActive(false);
    for (int i = 0; i < static_cast<int>(tab.size()); ++i) SetPicture(At(tab, i), engine::Color::White());
}

void Tab::TabClick(int number) {
    if (number < 0 || number >= static_cast<int>(tabPanel.size())) return;
    id = number;
    PanelReset();
    SetPicture(At(tab, id), engine::Color::Clear());
    if (engine::GameObject* panel = At(tabPanel, id)) panel->SetActive(true);
}

}  // namespace economy
