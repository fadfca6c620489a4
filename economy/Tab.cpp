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
    r.GetLinks("tab", tab);
    r.GetLinks("tabPanel", tabPanel);
}

void Tab::Start() {
    for (std::size_t i = 0; i < tab.size(); ++i) {
        engine::GameObject* button = tab[i].Get();
        auto* b = button ? button->GetComponent<engine::ui::Button>() : nullptr;
        const int number = button ? DigitsOf(button->name()) : static_cast<int>(i);
        if (b) b->onClick.AddListener(*this, [this, number] { TabClick(number); });
    }
    TabClick(0);
}

void Tab::PanelReset() {
    for (const engine::Link<>& panel : tabPanel)
        if (panel) panel->SetActive(false);
    for (const engine::Link<>& button : tab) SetPicture(button.Get(), engine::Color::White());
}

void Tab::TabClick(int number) {
    if (number < 0 || number >= static_cast<int>(tabPanel.size())) return;
    id = number;
    PanelReset();
    if (static_cast<std::size_t>(id) < tab.size()) SetPicture(tab[static_cast<std::size_t>(id)].Get(), engine::Color::Clear());
    if (engine::GameObject* panel = tabPanel[static_cast<std::size_t>(id)].Get()) panel->SetActive(true);
}

}  // namespace economy
